// What one timer tick costs the timer thread, per motion style, without the system's share (the
// repaint request).

#include "animation/Animation.h"
#include "animation/AnimationHost.h"
#include "animation/AnimationState.h"
#include "animation/RandomGenerator.h"
#include "animation/RelaxedAtomic.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::uint64_t Seed = 20240601;
constexpr const char* StyleNames[MotionStyleCount] = { "still", "waves", "swing", "random" };

// The saver's host less the system: the tick counter moves one millisecond per read, as it does
// between ticks, the colour goes to relaxed atomics as the window's does, and the repaint request
// is only counted. The test fake counts with read-modify-write atomics, which would cost more than
// some ticks themselves.
class TickHost final : public AnimationHost {
public:
    std::uint32_t TickCount() override { return m_tick++; }
    void Randomize() override { m_random.Seed(Seed); }
    int Random(int n) override { return m_random.Next(n); }
    void StoreMaterialColor(float r, float g, float b) override
    {
        m_color[0] = r;
        m_color[1] = g;
        m_color[2] = b;
    }
    void RequestRepaint() override { ++m_repaints; }

    std::uint64_t Repaints() const { return m_repaints; }

private:
    std::uint32_t m_tick = 0;
    RandomGenerator m_random;
    RelaxedAtomic<float> m_color[3];
    std::uint64_t m_repaints = 0;
};

void AdvanceAnimationPerTick(benchmark::State& state)
{
    const auto style = static_cast<std::uint8_t>(state.range(0));
    SaverSettingsRecord settings;
    settings.MotionStyle = style;
    TickHost host;
    AnimationStateRecord animation;
    InitAnimation(host, settings, animation);
    for (auto _ : state) {
        AdvanceAnimation(host, style, animation);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(host.Repaints());
    state.SetLabel(StyleNames[style]);
}

} // namespace

BENCHMARK(AdvanceAnimationPerTick)->DenseRange(msStill, msRandom)->ArgName("style");
