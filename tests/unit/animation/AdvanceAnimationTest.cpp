/*
 * Runs AdvanceAnimation on hand-filled states and checks what one tick or many leave behind:
 * angle, bounce direction, colour, drift and the timed change of random figure. A fake host
 * supplies the clock and the random draws and records colours and repaints, so each run is
 * repeatable. One tick does several of these jobs at once, so the helpers keep the others quiet:
 * wide bounds stop the drift from turning, and a clock that stands still stops the figure from
 * switching. The expected turning ticks depend on adding 32-bit floats one step at a time.
 */
#include "AnimationFakes.h"

#include "animation/Animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double TwoPi = 6.283185307179586;

// Bounds far enough away that the drift never turns during a test of the angle or the colour.
void WidenBounds(AnimationStateRecord& state)
{
    state.XMin = -1000.0f;
    state.XMax = 1000.0f;
    state.YMin = -1000.0f;
    state.YMax = 1000.0f;
}

// Ticks do not move the fake clock. It stays where the test put it unless TickAdvancePerRead is
// set, so even thousands of ticks pass without a figure switch falling due.
void Advance(FakeAnimationHost& host, int style, AnimationStateRecord& state, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        AdvanceAnimation(host, style, state);
}

TEST(SwingTest, TurnsOnTick601JustPastSixtyThenAtMinusSixty)
{
    AnimationStateRecord state;
    WidenBounds(state);
    FakeAnimationHost host;

    // In exact arithmetic 600 steps of 0.1 would land on 60 and turn. The rounding of 600 float
    // additions leaves 59.9997, so the turn waits for tick 601.
    Advance(host, msSwing, state, 600);
    EXPECT_TRUE(state.SwingUp);
    EXPECT_LT(state.Angle, 60.0f);
    EXPECT_NEAR(state.Angle, 59.9997, 1e-4);

    Advance(host, msSwing, state, 1);
    EXPECT_FALSE(state.SwingUp);
    EXPECT_EQ(state.SwingStep, -0.1f);
    // The overshoot stays in the angle, so the way down starts from 60.0997 and not from 60.
    EXPECT_NEAR(state.Angle, 60.0997, 1e-4);

    // Down again, it turns at the first tick at -60 or below, not before and not later.
    float before = state.Angle;
    // The way down takes about 1200 steps, so 2000 ticks leave room and still end the loop if the
    // motion fails to turn.
    int ticks = 0;
    while (!state.SwingUp && ticks < 2000) {
        before = state.Angle;
        Advance(host, msSwing, state, 1);
        ++ticks;
    }
    ASSERT_TRUE(state.SwingUp);
    EXPECT_GT(before, -60.0f);
    EXPECT_LE(state.Angle, -60.0f);
    EXPECT_GT(state.Angle, -60.2f);
    EXPECT_EQ(state.SwingStep, 0.1f);
}

struct TurnCase {
    const char* Name;
    float Angle;
    bool Up;
    bool Turns;
};

// googletest finds PrintTo through the namespace of its argument, so it has to stay beside
// TurnCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SwingDirectionTest : public testing::TestWithParam<TurnCase> { };

// Beyond a limit the motion turns only if it is still heading outwards; once turned it leaves.
TEST_P(SwingDirectionTest, TurnsOnlyWhileHeadingPastTheLimit)
{
    const TurnCase& c = GetParam();
    AnimationStateRecord state;
    WidenBounds(state);
    state.Angle = c.Angle;
    state.SwingUp = c.Up;
    // The direction is held twice, as a flag and as the sign of the step, and both have to agree
    // before the tick.
    state.SwingStep = c.Up ? 0.1f : -0.1f;
    FakeAnimationHost host;

    AdvanceAnimation(host, msSwing, state);

    EXPECT_EQ(state.SwingUp, c.Turns ? !c.Up : c.Up);
    // Up != Turns is the direction after the tick. Falling at -70 has Up false and Turns true, so
    // the step must become 0.1.
    EXPECT_EQ(state.SwingStep, c.Up != c.Turns ? 0.1f : -0.1f);
}

// 59.9 plus 0.1 rounds to exactly 60 in 32 bits, so the first case shows that the limit itself
// counts as reached. The names become part of the test names and must be unique, with only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Directions, SwingDirectionTest,
    testing::Values(
        TurnCase { "ClimbingOntoSixty", 59.9f, true, true },
        TurnCase { "ClimbingAboveSixty", 70.0f, true, true },
        TurnCase { "FallingAboveSixty", 70.0f, false, false },
        TurnCase { "FallingBelowMinusSixty", -70.0f, false, true },
        TurnCase { "ClimbingBelowMinusSixty", -70.0f, true, false },
        TurnCase { "ClimbingInside", 10.0f, true, false }),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.Name); });

// The parameter is the figure. Figure 1 is left out because it rotates without bouncing and
// belongs to ContinuousRotationTest.
class RandomBounceTest : public testing::TestWithParam<int> { };

TEST_P(RandomBounceTest, FirstReachesFiftyAndTurnsOnTick501)
{
    AnimationStateRecord state;
    WidenBounds(state);
    state.RandomFigure = static_cast<std::uint8_t>(GetParam());
    FakeAnimationHost host;

    Advance(host, msRandom, state, 500);
    EXPECT_TRUE(state.SwingUp);
    EXPECT_LT(state.Angle, 50.0f);

    Advance(host, msRandom, state, 1);
    EXPECT_FALSE(state.SwingUp);
    EXPECT_EQ(state.SwingStep, -0.1f);
    EXPECT_GE(state.Angle, 50.0f);
    EXPECT_LT(state.Angle, 50.1f);
    // The clock stood still for all 501 ticks, so no figure may be drawn: switching goes by time,
    // not by the number of ticks.
    EXPECT_TRUE(host.RandomRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(BouncingFigures, RandomBounceTest, testing::Values(0, 2, 3, 4));

struct RotationCase {
    const char* Name;
    int Style;
    int Figure;
};

void PrintTo(const RotationCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ContinuousRotationTest : public testing::TestWithParam<RotationCase> { };

// 1800 steps of 0.2 make a full turn. After 1799 the angle is about 359.8, and the next tick must
// give exactly 0, with no remainder carried into the new turn.
TEST_P(ContinuousRotationTest, StepsByTwoTenthsAndRestartsAtExactlyZeroOnTick1800)
{
    AnimationStateRecord state;
    WidenBounds(state);
    state.RandomFigure = static_cast<std::uint8_t>(GetParam().Figure);
    FakeAnimationHost host;

    Advance(host, GetParam().Style, state, 1);
    EXPECT_EQ(state.Angle, 0.2f);

    Advance(host, GetParam().Style, state, 1798);
    EXPECT_LT(state.Angle, 360.0f);
    EXPECT_GT(state.Angle, 359.7f);

    Advance(host, GetParam().Style, state, 1);
    EXPECT_EQ(state.Angle, 0.0f);
    // The bouncing motions' direction is left alone.
    EXPECT_EQ(state.SwingStep, 0.1f);
    EXPECT_TRUE(state.SwingUp);
}

// 359.8 plus 0.2 rounds to exactly 360 in 32 bits.
TEST_P(ContinuousRotationTest, LandingExactlyOnAFullTurnRestartsAtZero)
{
    AnimationStateRecord state;
    WidenBounds(state);
    state.RandomFigure = static_cast<std::uint8_t>(GetParam().Figure);
    state.Angle = 359.8f;
    FakeAnimationHost host;

    AdvanceAnimation(host, GetParam().Style, state);

    // The sum equals the limit, so this fails if a restart needs an angle beyond 360.
    EXPECT_EQ(state.Angle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, ContinuousRotationTest,
    testing::Values(
        RotationCase { "Still", msStill, 0 },
        RotationCase { "Waves", msWaves, 0 },
        RotationCase { "RandomFigure1", msRandom, 1 }),
    [](const testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.Name); });

// The phase grows by 0.0001 a tick. Exact sums would need 62832 ticks to pass two pi, but 32-bit
// rounding makes the phase run slightly ahead and get there on tick 62820.
TEST(ColorPhaseTest, FirstReachesTwoPiOnTick62820AndRestartsAtExactlyZero)
{
    AnimationStateRecord state;
    WidenBounds(state);
    FakeAnimationHost host;

    Advance(host, msWaves, state, 62819);
    EXPECT_LT(static_cast<double>(state.ColorPhase), TwoPi);
    EXPECT_GT(static_cast<double>(state.ColorPhase), TwoPi - 0.0002);

    Advance(host, msWaves, state, 1);
    EXPECT_EQ(state.ColorPhase, 0.0f);
}

// The colours belong to the phase after the tick: PhaseBefore 1 gives R as the sine of 1.0001,
// 0.8415250, while the sine of 1 is 0.8414710. The tolerance of 1e-6 tells them apart.
struct ColorCase {
    int Scheme;
    float PhaseBefore;
    double R;
    double G;
    double B;
};

void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << "scheme " << c.Scheme << ", phase " << c.PhaseBefore;
}

class ColorFormulaTest : public testing::TestWithParam<ColorCase> { };

// Phase 4 lies where sine and cosine are both negative, so the magnitudes show.
TEST_P(ColorFormulaTest, ColoursTheAdvancedPhase)
{
    AnimationStateRecord state;
    WidenBounds(state);
    state.ColorScheme = GetParam().Scheme;
    state.ColorPhase = GetParam().PhaseBefore;
    FakeAnimationHost host;

    AdvanceAnimation(host, msWaves, state);

    EXPECT_NEAR(state.ColorR, GetParam().R, 1e-6);
    EXPECT_NEAR(state.ColorG, GetParam().G, 1e-6);
    EXPECT_NEAR(state.ColorB, GetParam().B, 1e-6);
}

// With p as the advanced phase, scheme 0 takes the magnitudes of sin(p), sin(p/2) and cos(p), and
// scheme 1 those of sin(p), cos(p) and sin(p/4). At p = 4.0001 the sine is -0.7568679, hence the
// positive red of 0.7568679.
INSTANTIATE_TEST_SUITE_P(Schemes, ColorFormulaTest,
    testing::Values(
        ColorCase { 0, 1.0f, 0.8415250, 0.4794694, 0.5402181 },
        ColorCase { 0, 4.0f, 0.7568679, 0.9092766, 0.6535679 },
        ColorCase { 1, 1.0f, 0.8415250, 0.5402181, 0.2474282 },
        ColorCase { 1, 4.0f, 0.7568679, 0.6535679, 0.8414845 }));

class EveryTickTest : public testing::TestWithParam<int> { };

TEST_P(EveryTickTest, PushesTheColourAndRequestsOneRepaint)
{
    AnimationStateRecord state;
    WidenBounds(state);
    // Red is about 0.909 at this phase, so the last check can tell a real colour from zeros on
    // both sides.
    state.ColorPhase = 2.0f;
    FakeAnimationHost host;

    for (std::uint64_t tick = 1; tick <= 3; ++tick) {
        AdvanceAnimation(host, GetParam(), state);
        EXPECT_EQ(host.ColorStores, tick);
        EXPECT_EQ(host.RepaintRequests, tick);
        EXPECT_EQ(host.ColorR, state.ColorR);
        EXPECT_EQ(host.ColorG, state.ColorG);
        EXPECT_EQ(host.ColorB, state.ColorB);
    }
    EXPECT_GT(host.ColorR, 0.0f);
}

// Style 4 lies outside the four named styles and must still get its colour and its repaint.
INSTANTIATE_TEST_SUITE_P(Styles, EveryTickTest, testing::Values(msStill, msWaves, msSwing, msRandom, 4));

enum class DriftAxis { X, Y };

struct DriftCase {
    const char* Name;
    DriftAxis Axis;
    float Position;
    float Velocity;
    float Landing;
    bool Turns;
};

void PrintTo(const DriftCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DriftTest : public testing::TestWithParam<DriftCase> { };

// Exactly representable steps, so that landing on a bound can be tested exactly.
TEST_P(DriftTest, TurnsAtOrPastABoundWithoutClamping)
{
    const DriftCase& c = GetParam();
    AnimationStateRecord state;
    state.XMin = -2.0f;
    state.XMax = 2.0f;
    state.YMin = -1.0f;
    state.YMax = 1.0f;
    // The references point into state, so one test body serves both axes and the assignments below
    // write straight into the record that the tick reads.
    RelaxedAtomic<float>& position = c.Axis == DriftAxis::X ? state.PosX : state.PosY;
    RelaxedAtomic<float>& velocity = c.Axis == DriftAxis::X ? state.VelX : state.VelY;
    RelaxedAtomic<float>& otherVelocity = c.Axis == DriftAxis::X ? state.VelY : state.VelX;
    position = c.Position;
    velocity = c.Velocity;
    otherVelocity = 0.25f;
    FakeAnimationHost host;

    AdvanceAnimation(host, msStill, state);

    EXPECT_EQ(position, c.Landing);
    EXPECT_EQ(velocity, c.Turns ? -c.Velocity : c.Velocity);
    EXPECT_EQ(otherVelocity, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Bounds, DriftTest,
    testing::Values(
        DriftCase { "XInside", DriftAxis::X, 1.5f, 0.25f, 1.75f, false },
        DriftCase { "XOntoMax", DriftAxis::X, 1.75f, 0.25f, 2.0f, true },
        DriftCase { "XPastMax", DriftAxis::X, 1.875f, 0.25f, 2.125f, true },
        DriftCase { "XBackInsideAfterOvershoot", DriftAxis::X, 2.125f, -0.25f, 1.875f, false },
        DriftCase { "XOntoMin", DriftAxis::X, -1.75f, -0.25f, -2.0f, true },
        DriftCase { "XPastMin", DriftAxis::X, -1.875f, -0.25f, -2.125f, true },
        DriftCase { "YInside", DriftAxis::Y, 0.5f, 0.25f, 0.75f, false },
        DriftCase { "YOntoMax", DriftAxis::Y, 0.75f, 0.25f, 1.0f, true },
        DriftCase { "YPastMin", DriftAxis::Y, -0.875f, -0.25f, -1.125f, true }),
    [](const testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.Name); });

// A random-style state in figure 0, half-way up a bounce, whose last switch was at lastSwitch.
void PrepareRandomState(AnimationStateRecord& state, std::uint32_t lastSwitch)
{
    WidenBounds(state);
    state.RandomFigure = 0;
    state.AxisX = 1.0f;
    state.Angle = 30.0f;
    state.LastSwitchTick = lastSwitch;
}

struct SwitchTimingCase {
    const char* Name;
    std::uint32_t LastSwitch;
    std::uint32_t Now;
    bool Switches;
};

void PrintTo(const SwitchTimingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SwitchTimingTest : public testing::TestWithParam<SwitchTimingCase> { };

// The difference between the two tick counts is taken modulo 2^32 and read as a signed number; a
// switch needs at least 8000.
TEST_P(SwitchTimingTest, SwitchesOnlyAfterEightSecondsBySignedDifference)
{
    const SwitchTimingCase& c = GetParam();
    AnimationStateRecord state;
    PrepareRandomState(state, c.LastSwitch);
    FakeAnimationHost host({ 2 }, c.Now);

    AdvanceAnimation(host, msRandom, state);

    if (c.Switches) {
        EXPECT_EQ(host.RandomRequests, std::vector<int> { RandomFigureCount });
        EXPECT_EQ(static_cast<int>(state.RandomFigure), 2);
        EXPECT_EQ(state.LastSwitchTick, c.Now);
    } else {
        EXPECT_TRUE(host.RandomRequests.empty());
        EXPECT_EQ(static_cast<int>(state.RandomFigure), 0);
        EXPECT_EQ(state.LastSwitchTick, c.LastSwitch);
        EXPECT_EQ(state.Angle, 30.1f);
    }
}

// 0xFFFFF000 is 4096 before the wrap, so 3904 is 8000 later and 3903 only 7999. From 100 to
// 0xFFFFFF00 reads as -356, and 0x80000000 as the most negative difference. An unsigned comparison
// would switch on both.
INSTANTIATE_TEST_SUITE_P(Timings, SwitchTimingTest,
    testing::Values(
        SwitchTimingCase { "OneMillisecondEarly", 1000, 8999, false },
        SwitchTimingCase { "EightSeconds", 1000, 9000, true },
        SwitchTimingCase { "LongOverdue", 1000, 600000, true },
        SwitchTimingCase { "AcrossTheWrapEarly", 0xFFFFF000u, 3903, false },
        SwitchTimingCase { "AcrossTheWrap", 0xFFFFF000u, 3904, true },
        SwitchTimingCase { "CounterBehind", 10000, 5000, false },
        SwitchTimingCase { "CounterBehindAcrossTheWrap", 100, 0xFFFFFF00u, false },
        SwitchTimingCase { "LargestPositiveDifference", 0, 0x7FFFFFFFu, true },
        SwitchTimingCase { "HalfTheCounterReadsAsBehind", 0, 0x80000000u, false }),
    [](const testing::TestParamInfo<SwitchTimingCase>& info) { return std::string(info.param.Name); });

struct FigureSwitchCase {
    int Figure;
    float AxisX;
    float AxisY;
    float AxisZ;
    float Angle;
};

void PrintTo(const FigureSwitchCase& c, std::ostream* out)
{
    *out << "figure " << c.Figure;
}

class FigureSwitchTest : public testing::TestWithParam<FigureSwitchCase> { };

// Coming down from 30 degrees: figure 1 rotates on from there, the others restart at 0 and take
// their first step downwards, because the bounce direction carries over.
TEST_P(FigureSwitchTest, SetsTheFigureTableAndKeepsTheBounceDirection)
{
    const FigureSwitchCase& c = GetParam();
    AnimationStateRecord state;
    PrepareRandomState(state, 0);
    // Y and Z start at 1 so that a zero in the figure table has to be written and cannot be left
    // over.
    state.AxisY = 1.0f;
    state.AxisZ = 1.0f;
    state.SwingStep = -0.1f;
    state.SwingUp = false;
    FakeAnimationHost host({ c.Figure }, RandomFigureInterval);

    // The switch comes before the step within this one tick. In the other order the restarted
    // figures would end at 0 instead of -0.1.
    AdvanceAnimation(host, msRandom, state);

    EXPECT_EQ(static_cast<int>(state.RandomFigure), c.Figure);
    EXPECT_EQ(state.AxisX, c.AxisX);
    EXPECT_EQ(state.AxisY, c.AxisY);
    EXPECT_EQ(state.AxisZ, c.AxisZ);
    EXPECT_EQ(state.Angle, c.Angle);
    EXPECT_EQ(state.SwingStep, -0.1f);
    EXPECT_FALSE(state.SwingUp);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureSwitchTest,
    testing::Values(
        FigureSwitchCase { 0, 1, 0, 0, -0.1f },
        FigureSwitchCase { 1, 1, 0, 0, 30.2f },
        FigureSwitchCase { 2, 0, 1, 0, -0.1f },
        FigureSwitchCase { 3, 1, 0, 1, -0.1f },
        FigureSwitchCase { 4, 1, 0, 1, -0.1f }),
    [](const testing::TestParamInfo<FigureSwitchCase>& info) { return "Figure" + std::to_string(info.param.Figure); });

TEST(SwitchTimeTest, CountsTheNextIntervalFromTheTickCountReadAfterTheSwitch)
{
    AnimationStateRecord state;
    PrepareRandomState(state, 0);
    FakeAnimationHost host({ 3, 4 }, 8000);
    // The tick reads 8000 to find the switch due, then 8005 to record it.
    host.TickAdvancePerRead = 5;

    AdvanceAnimation(host, msRandom, state);
    ASSERT_EQ(state.LastSwitchTick, 8005u);

    // This is 7999 after 8005, so figure 3 stays. Counted from the first read it would be 8004,
    // and the figure would change too early.
    host.SetTick(16004);
    AdvanceAnimation(host, msRandom, state);
    EXPECT_EQ(static_cast<int>(state.RandomFigure), 3);

    host.SetTick(16005);
    AdvanceAnimation(host, msRandom, state);
    EXPECT_EQ(static_cast<int>(state.RandomFigure), 4);
    EXPECT_EQ(state.LastSwitchTick, 16010u);
}

} // namespace
