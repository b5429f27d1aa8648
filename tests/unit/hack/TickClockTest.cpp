#include "hack/TickClock.h"

#include "animation/Animation.h"
#include "hack/HackAnimationHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint64_t FramePeriod = 16667; // microseconds: 60 frames a second
constexpr std::uint64_t Second = 1000000;

std::vector<std::uint32_t> TicksOfFrames(TickClock& clock, std::uint64_t from, std::uint64_t until)
{
    std::vector<std::uint32_t> ticks;
    for (std::uint64_t now = from; now <= until; now += FramePeriod)
        clock.RunDue(now, [&ticks](std::uint32_t tick) { ticks.push_back(tick); });
    return ticks;
}

TEST(TickClockTest, RunsATickForEveryMillisecondWhateverTheFrameRate)
{
    TickClock clock;
    const std::uint64_t start = 5 * Second + 300;
    clock.Start(start);
    EXPECT_EQ(clock.FirstTick(), 5000u);
    // Sixty frames at 60 Hz, the last one 20 us past the second.
    const std::vector<std::uint32_t> ticks = TicksOfFrames(clock, start, start + 60 * FramePeriod);
    ASSERT_EQ(ticks.size(), 1000u);
    for (std::size_t k = 0; k < ticks.size(); ++k)
        ASSERT_EQ(ticks[k], 5001u + k);
}

TEST(TickClockTest, AfterALongStopGoesOnWithoutARace)
{
    TickClock clock;
    clock.Start(0);
    TicksOfFrames(clock, 0, Second);
    std::vector<std::uint32_t> afterStop;
    clock.RunDue(11 * Second, [&](std::uint32_t tick) { afterStop.push_back(tick); });
    ASSERT_EQ(afterStop.size(), TickClock::MaxCatchUpTicks);
    EXPECT_EQ(afterStop.back(), 11000u);
    int next = 0;
    clock.RunDue(11 * Second + FramePeriod, [&](std::uint32_t) { ++next; });
    EXPECT_EQ(next, 16);
}

TEST(TickClockTest, TheTickCountWrapsAsTheSystemsDoes)
{
    TickClock clock;
    const std::uint64_t start = 0xFFFFFFFDull * TickClock::MicrosecondsPerTick;
    clock.Start(start);
    std::vector<std::uint32_t> ticks;
    clock.RunDue(start + 5 * TickClock::MicrosecondsPerTick, [&](std::uint32_t tick) { ticks.push_back(tick); });
    EXPECT_EQ(ticks, (std::vector<std::uint32_t> { 0xFFFFFFFEu, 0xFFFFFFFFu, 0u, 1u, 2u }));
}

TEST(TickClockTest, AClockThatHasNotMovedRunsNothing)
{
    TickClock clock;
    clock.Start(Second);
    int ran = 0;
    clock.RunDue(Second, [&](std::uint32_t) { ++ran; });
    clock.RunDue(Second + 999, [&](std::uint32_t) { ++ran; });
    EXPECT_EQ(ran, 0);
}

// The hack's host and its clock, driven by frames of a simulated display.
struct SimulatedHack {
    HackAnimationHost host;
    TickClock clock;
    AnimationStateRecord state;
    SaverSettingsRecord settings;

    explicit SimulatedHack(std::uint8_t style)
    {
        settings.MotionStyle = style;
        clock.Start(0);
        host.SetTick(clock.FirstTick());
        InitAnimation(host, settings, state);
    }

    void RunFrames(std::uint64_t from, std::uint64_t until)
    {
        for (std::uint64_t now = from; now <= until; now += FramePeriod)
            clock.RunDue(now, [this](std::uint32_t tick) {
                host.SetTick(tick);
                AdvanceAnimation(host, settings.MotionStyle, state);
            });
    }
};

TEST(TickClockTest, TurnsTwoHundredDegreesASecondAsOnWindows)
{
    SimulatedHack hack(msWaves);
    hack.RunFrames(0, Second + FramePeriod);
    EXPECT_NEAR(static_cast<float>(hack.state.Angle), 200.0f, 0.5f);
    hack.RunFrames(Second + 2 * FramePeriod, 2 * Second + FramePeriod);
    EXPECT_NEAR(static_cast<float>(hack.state.Angle), 40.0f, 0.5f); // 400 degrees, once round
}

TEST(TickClockTest, TheRandomStyleSwitchesItsFigureEveryEightSeconds)
{
    SimulatedHack hack(msRandom);
    std::vector<std::uint32_t> switches;
    for (std::uint64_t now = 0; now <= 25 * Second; now += FramePeriod) {
        hack.clock.RunDue(now, [&](std::uint32_t tick) {
            hack.host.SetTick(tick);
            AdvanceAnimation(hack.host, msRandom, hack.state);
        });
        if (switches.empty() || switches.back() != hack.state.LastSwitchTick)
            switches.push_back(hack.state.LastSwitchTick);
    }
    EXPECT_EQ(switches, (std::vector<std::uint32_t> { 0u, 8000u, 16000u, 24000u }));
}

TEST(TickClockTest, TheHostKeepsTheColourTheTicksStore)
{
    SimulatedHack hack(msStill);
    hack.RunFrames(0, 3 * Second);
    const float* color = hack.host.MaterialColor();
    EXPECT_EQ(color[0], static_cast<float>(hack.state.ColorR));
    EXPECT_EQ(color[1], static_cast<float>(hack.state.ColorG));
    EXPECT_EQ(color[2], static_cast<float>(hack.state.ColorB));
    EXPECT_EQ(color[3], 0.0f);
    EXPECT_GT(color[0] + color[1] + color[2], 0.0f);
}

} // namespace
