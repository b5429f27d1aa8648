#pragma once
// The animation's view of the system in the saver: GetTickCount, a generator seeded from the
// performance counter, and the saver window's colour and repaint.

#include "animation/AnimationHost.h"
#include "animation/RandomGenerator.h"
#include "saver/PendingRepaint.h"

class SaverAnimationHost final : public AnimationHost {
public:
    static SaverAnimationHost& Instance();

    std::uint32_t TickCount() override;
    void Randomize() override;
    int Random(int n) override;
    void StoreMaterialColor(float r, float g, float b) override;
    void RequestRepaint() override;

    // The paint calls this as it begins, once the system has validated the window and before it
    // reads the animation.
    void RepaintBegun() { m_repaint.PaintBegun(); }

private:
    RandomGenerator m_random;
    PendingRepaint m_repaint;
};
