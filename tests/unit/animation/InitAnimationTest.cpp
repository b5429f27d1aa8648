/*
 * Checks the state that InitAnimation builds from the settings, the clock and a scripted sequence
 * of random draws, and calls InitMotionBounds directly for the box and the text offset. The draws
 * have a fixed order, so a script value means something only by its position: the figure comes
 * first and only for the random style, then the X and Y velocity signs, then the colour scheme.
 * Several tests fill fields with other values beforehand, so that a reset or an untouched field
 * can be seen.
 */
#include "AnimationFakes.h"

#include "animation/Animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both velocities start with this size; the parity of a draw decides the sign.
constexpr float Drift = 0.0007f;

// The default text is ten bytes long. Its length affects the text offset but not the draws, the
// axes or the bounds.
SaverSettingsRecord SettingsFor(std::uint8_t style, std::string text = "Winchester")
{
    SaverSettingsRecord settings;
    settings.MotionStyle = style;
    settings.DisplayText = std::move(text);
    return settings;
}

struct Axes {
    float X;
    float Y;
    float Z;
};

void ExpectAxes(const AnimationStateRecord& state, Axes expected)
{
    EXPECT_EQ(state.AxisX, expected.X);
    EXPECT_EQ(state.AxisY, expected.Y);
    EXPECT_EQ(state.AxisZ, expected.Z);
}

TEST(InitAnimationTest, ResetsAngleAndPhaseAndSeedsBeforeTheFirstDraw)
{
    AnimationStateRecord state;
    state.Angle = 42.0f;
    state.ColorPhase = 3.0f;
    FakeAnimationHost host({ 1, 3, 5, 1 });

    InitAnimation(host, SettingsFor(msRandom), state);

    EXPECT_EQ(state.Angle, 0.0f);
    EXPECT_EQ(state.ColorPhase, 0.0f);
    EXPECT_EQ(host.RandomizeCalls, 1);
    EXPECT_EQ(host.DrawsBeforeRandomize, 0);
    // Figure, the two velocity signs, then the colour scheme.
    EXPECT_EQ(host.RandomRequests, (std::vector<int> { 5, 10, 10, 2 }));
}

TEST(InitAnimationTest, OnlyTheRandomStyleDrawsAFigure)
{
    AnimationStateRecord state;
    // If this style drew a figure too, the draw would use up the first 0, the 1 would go to a
    // velocity and the scheme would get the fallback 0. The check of ColorScheme would then fail.
    FakeAnimationHost host({ 0, 0, 1 });

    InitAnimation(host, SettingsFor(msSwing), state);

    EXPECT_EQ(host.RandomRequests, (std::vector<int> { 10, 10, 2 }));
    EXPECT_EQ(state.ColorScheme, 1);
}

struct StyleAxesCase {
    const char* Name;
    std::uint8_t Style;
    Axes Expected;
};

void PrintTo(const StyleAxesCase& c, std::ostream* out)
{
    *out << c.Name;
}

class InitStyleAxesTest : public testing::TestWithParam<StyleAxesCase> { };

TEST_P(InitStyleAxesTest, SetsTheAxisOfTheStyle)
{
    AnimationStateRecord state;
    // With an empty script each draw answers the fallback 0, so the axis can come only from the
    // style.
    FakeAnimationHost host;

    InitAnimation(host, SettingsFor(GetParam().Style), state);

    ExpectAxes(state, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, InitStyleAxesTest,
    testing::Values(
        StyleAxesCase { "Still", msStill, { 0, 0, 0 } },
        StyleAxesCase { "Waves", msWaves, { 1, 0, 0 } },
        StyleAxesCase { "Swing", msSwing, { 0, 1, 0 } }),
    [](const testing::TestParamInfo<StyleAxesCase>& info) { return std::string(info.param.Name); });

struct FigureAxesCase {
    int Figure;
    Axes Expected;
};

void PrintTo(const FigureAxesCase& c, std::ostream* out)
{
    *out << "figure " << c.Figure;
}

class InitRandomFigureTest : public testing::TestWithParam<FigureAxesCase> { };

TEST_P(InitRandomFigureTest, StoresTheDrawnFigureWithItsAxisAndAngleZero)
{
    AnimationStateRecord state;
    // A switch to figure 1 while the animation runs keeps the angle, so for that figure the
    // expected zero has to come from the reset in InitAnimation itself.
    state.Angle = 17.0f;
    FakeAnimationHost host({ GetParam().Figure, 0, 0, 0 });

    InitAnimation(host, SettingsFor(msRandom), state);

    EXPECT_EQ(static_cast<int>(state.RandomFigure), GetParam().Figure);
    EXPECT_EQ(state.Angle, 0.0f);
    ExpectAxes(state, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Figures, InitRandomFigureTest,
    testing::Values(
        FigureAxesCase { 0, { 1, 0, 0 } },
        FigureAxesCase { 1, { 1, 0, 0 } },
        FigureAxesCase { 2, { 0, 1, 0 } },
        FigureAxesCase { 3, { 1, 0, 1 } },
        FigureAxesCase { 4, { 1, 0, 1 } }),
    [](const testing::TestParamInfo<FigureAxesCase>& info) { return "Figure" + std::to_string(info.param.Figure); });

struct DrawCase {
    int DrawX;
    int DrawY;
    int DrawScheme;
    float VelX;
    float VelY;
};

void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << "draws " << c.DrawX << ", " << c.DrawY << ", scheme " << c.DrawScheme;
}

class InitDrawsTest : public testing::TestWithParam<DrawCase> { };

// Only the parity of a velocity draw counts, not its size: a draw of 7 for Y gives -0.0007 and a
// draw of 8 gives 0.0007. The scheme draw is stored as it is.
TEST_P(InitDrawsTest, OddDrawsMoveTowardsMinusEvenTowardsPlus)
{
    AnimationStateRecord state;
    FakeAnimationHost host({ GetParam().DrawX, GetParam().DrawY, GetParam().DrawScheme });

    InitAnimation(host, SettingsFor(msWaves), state);

    EXPECT_EQ(state.VelX, GetParam().VelX);
    EXPECT_EQ(state.VelY, GetParam().VelY);
    EXPECT_EQ(state.ColorScheme, GetParam().DrawScheme);
}

INSTANTIATE_TEST_SUITE_P(Draws, InitDrawsTest,
    testing::Values(
        DrawCase { 1, 0, 0, -Drift, Drift },
        DrawCase { 0, 7, 1, Drift, -Drift },
        DrawCase { 9, 3, 0, -Drift, -Drift },
        DrawCase { 4, 8, 1, Drift, Drift }));

TEST(InitAnimationTest, TakesBoundsAndOffsetFromTheSettingsAndTheSwitchTimeFromTheClock)
{
    AnimationStateRecord state;
    // The tick count has its top bit set, so the check at the end also shows that the full
    // unsigned value is stored.
    FakeAnimationHost host({}, 0xFFFFF123u);
    SaverSettingsRecord settings = SettingsFor(msWaves, "Hello");
    // In clock mode the offset still follows the configured text.
    settings.ShowText = false;

    InitAnimation(host, settings, state);

    // Five bytes at -0.15 each make -0.75.
    EXPECT_EQ(state.TextOffsetX, -0.75f);
    EXPECT_EQ(state.YMin, -1.0f);
    EXPECT_EQ(state.YMax, 1.0f);
    EXPECT_EQ(state.LastSwitchTick, 0xFFFFF123u);
}

struct BoundsCase {
    int Style;
    float XMin;
    float XMax;
    float YMin;
    float YMax;
};

void PrintTo(const BoundsCase& c, std::ostream* out)
{
    *out << "style " << c.Style;
}

class MotionBoundsTest : public testing::TestWithParam<BoundsCase> { };

TEST_P(MotionBoundsTest, SetsTheBoxOfTheStyle)
{
    AnimationStateRecord state;

    // The length of 10 plays no part in the box; it only feeds the text offset, which
    // TextOffsetTest covers.
    InitMotionBounds(GetParam().Style, 10, state);

    EXPECT_EQ(state.XMin, GetParam().XMin);
    EXPECT_EQ(state.XMax, GetParam().XMax);
    EXPECT_EQ(state.YMin, GetParam().YMin);
    EXPECT_EQ(state.YMax, GetParam().YMax);
}

INSTANTIATE_TEST_SUITE_P(Styles, MotionBoundsTest,
    testing::Values(
        BoundsCase { msStill, -2.3f, 2.3f, -2.1f, 2.1f },
        BoundsCase { msWaves, -2.3f, 2.3f, -1.0f, 1.0f },
        BoundsCase { msSwing, -2.25f, 2.25f, -2.0f, 2.0f },
        BoundsCase { msRandom, -2.1f, 2.1f, -1.5f, 1.5f }));

// The style is passed as an int, so values outside the named styles, even negative ones, can
// arrive. The bounds of 9 and 8 set here match no style's box, so a fall back to one of those
// would show.
class UnknownStyleBoundsTest : public testing::TestWithParam<int> { };

TEST_P(UnknownStyleBoundsTest, KeepsTheBoundsButStillSetsTheOffset)
{
    AnimationStateRecord state;
    state.XMin = -9.0f;
    state.XMax = 9.0f;
    state.YMin = -8.0f;
    state.YMax = 8.0f;

    InitMotionBounds(GetParam(), 10, state);

    EXPECT_EQ(state.XMin, -9.0f);
    EXPECT_EQ(state.XMax, 9.0f);
    EXPECT_EQ(state.YMin, -8.0f);
    EXPECT_EQ(state.YMax, 8.0f);
    EXPECT_EQ(state.TextOffsetX, -1.5f);
}

INSTANTIATE_TEST_SUITE_P(Styles, UnknownStyleBoundsTest, testing::Values(-1, 4, 255));

struct OffsetCase {
    std::size_t Length;
    float Offset;
};

void PrintTo(const OffsetCase& c, std::ostream* out)
{
    *out << "length " << c.Length;
}

class TextOffsetTest : public testing::TestWithParam<OffsetCase> { };

// Lengths 3 and 7 tell a product taken in double from one taken in float.
TEST_P(TextOffsetTest, IsTheFloatNearestToMinusFifteenHundredthsPerByte)
{
    AnimationStateRecord state;

    InitMotionBounds(msRandom, GetParam().Length, state);

    EXPECT_EQ(state.TextOffsetX, GetParam().Offset);
}

// Three times 0.15f gives 0.45000002 in 32 bits, one float above 0.45f, while the product in
// double narrows to 0.45f itself. The comparison is exact, so that single step fails the test. For
// length 0 a negative zero would pass as well, since it compares equal to 0.
INSTANTIATE_TEST_SUITE_P(Lengths, TextOffsetTest,
    testing::Values(
        OffsetCase { 0, 0.0f },
        OffsetCase { 1, -0.15f },
        OffsetCase { 3, -0.45f },
        OffsetCase { 7, -1.05f },
        OffsetCase { 10, -1.5f }));

} // namespace
