#pragma once
// The animation's view of the system in the saver: GetTickCount, a generator seeded from the
// performance counter, and the saver window's colour and repaint.

#include "animation/AnimationHost.h"
#include "animation/RandomGenerator.h"

class SaverAnimationHost final : public AnimationHost {
public:
    static SaverAnimationHost& Instance();

    std::uint32_t TickCount() override;
    void Randomize() override;
    int Random(int n) override;
    void StoreMaterialColor(float r, float g, float b) override;
    void RequestRepaint() override;

private:
    RandomGenerator m_random;
};
