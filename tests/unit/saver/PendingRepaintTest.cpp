#include "saver/PendingRepaint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(PendingRepaint, OnlyTheFirstRequestSinceAPaintBeganReachesTheWindow)
{
    PendingRepaint pending;
    EXPECT_TRUE(pending.Request());
    EXPECT_FALSE(pending.Request());
    EXPECT_FALSE(pending.Request());
    pending.PaintBegun();
    EXPECT_TRUE(pending.Request());
    EXPECT_FALSE(pending.Request());
}

TEST(PendingRepaint, APaintTheSystemAskedForLeavesTheNextRequestAsking)
{
    PendingRepaint pending;
    pending.PaintBegun();
    EXPECT_TRUE(pending.Request());
    pending.PaintBegun();
    pending.PaintBegun();
    EXPECT_TRUE(pending.Request());
}

// The saver's paint in three steps, in FormPaint's order, against a tick in two, over a window
// whose update region is a flag: every way the tick can fall among the paint's steps.
class PaintAndTick {
public:
    static constexpr int PaintSteps = 3;
    static constexpr int TickSteps = 2;

    PaintAndTick()
    {
        // An earlier tick stored 1 and invalidated the window.
        Tick();
    }

    void PaintStep(int step)
    {
        switch (step) {
        case 0:
            m_invalid = false; // BeginPaint validates the window
            break;
        case 1:
            m_pending.PaintBegun();
            break;
        case 2:
            m_shown = m_value;
            break;
        }
    }
    void TickStep(int step)
    {
        if (step == 0)
            ++m_value;
        else if (m_pending.Request())
            m_invalid = true;
    }
    void Tick()
    {
        TickStep(0);
        TickStep(1);
    }
    // The window system paints for as long as the window is invalid.
    void PaintWhileInvalid()
    {
        while (m_invalid)
            for (int step = 0; step < PaintSteps; ++step)
                PaintStep(step);
    }

    int Value() const { return m_value; }
    int Shown() const { return m_shown; }

private:
    PendingRepaint m_pending;
    bool m_invalid = false;
    int m_value = 0;
    int m_shown = 0;
};

TEST(PendingRepaint, ATickAnywhereInAPaintIsShownByThatPaintOrALaterOne)
{
    constexpr int Steps = PaintAndTick::PaintSteps + PaintAndTick::TickSteps;
    // Each interleaving is the set of positions among the five steps that belong to the tick.
    for (int first = 0; first < Steps; ++first) {
        for (int second = first + 1; second < Steps; ++second) {
            PaintAndTick window;
            int paintStep = 0;
            int tickStep = 0;
            for (int position = 0; position < Steps; ++position) {
                if (position == first || position == second)
                    window.TickStep(tickStep++);
                else
                    window.PaintStep(paintStep++);
            }
            window.PaintWhileInvalid();
            EXPECT_EQ(window.Shown(), window.Value()) << "tick steps at " << first << " and " << second;
            // And the next tick still reaches the window.
            window.Tick();
            window.PaintWhileInvalid();
            EXPECT_EQ(window.Shown(), window.Value()) << "the tick after, steps at " << first << " and " << second;
        }
    }
}

// A timer thread ticks while the UI thread paints, with a flag standing for the window's update
// region: the paint validates it, then calls PaintBegun, then reads what the ticks stored. However
// the two interleave, once the ticks stop the last paint has shown the last tick.
TEST(PendingRepaint, NoTickIsLeftUnpaintedWhenTheTicksStop)
{
    constexpr int Runs = 200;
    constexpr int TicksPerRun = 2000;
    for (int run = 0; run < Runs; ++run) {
        PendingRepaint pending;
        std::atomic<int> value { 0 };
        std::atomic<bool> invalid { false };
        std::atomic<bool> ticking { true };
        std::thread timer([&] {
            for (int tick = 1; tick <= TicksPerRun; ++tick) {
                value.store(tick, std::memory_order_relaxed);
                if (pending.Request())
                    invalid.store(true, std::memory_order_release);
            }
            ticking.store(false);
        });
        int shown = 0;
        for (;;) {
            const bool stillTicking = ticking.load();
            if (invalid.exchange(false, std::memory_order_acquire)) {
                pending.PaintBegun();
                shown = value.load(std::memory_order_relaxed);
            } else if (!stillTicking) {
                break;
            }
        }
        timer.join();
        ASSERT_EQ(shown, TicksPerRun) << "run " << run;
    }
}

} // namespace
