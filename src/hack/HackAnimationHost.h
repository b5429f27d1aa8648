#pragma once
// The animation's view of the system in the hack: the loop runs the ticks itself, each at the
// millisecond it stands for, so the tick count is that millisecond's; the colour goes to the
// scene, and a repaint needs no asking, since the loop draws a frame after every round of ticks.

#include "animation/AnimationHost.h"
#include "animation/RandomGenerator.h"

class HackAnimationHost final : public AnimationHost {
public:
    std::uint32_t TickCount() override { return m_tick; }
    void Randomize() override;
    int Random(int n) override { return m_random.Next(n); }
    void StoreMaterialColor(float r, float g, float b) override;
    void RequestRepaint() override { }

    // The millisecond of the tick about to run; it wraps as GetTickCount does.
    void SetTick(std::uint32_t tick) { m_tick = tick; }
    // Components 0 to 2 as the ticks store them; the fourth stays 0, as on Windows.
    const float* MaterialColor() const { return m_color; }

private:
    RandomGenerator m_random;
    std::uint32_t m_tick = 0;
    float m_color[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
};
