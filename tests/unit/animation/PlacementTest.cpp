/*
 * Records the matrix calls that SetupBaseView and PlaceForStyle issue and compares them with whole
 * expected sequences. Count, order and arguments must all match exactly, because matrix products
 * depend on their order. The base view starts from the identity, while a placement never resets
 * the matrix and so builds on what is already there.
 */
#include "AnimationFakes.h"

#include "animation/Animation.h"
#include "animation/Placement.h"
#include "settings/SaverSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<MatrixCall>;

struct BaseViewCase {
    int Style;
    Calls Expected;
};

void PrintTo(const BaseViewCase& c, std::ostream* out)
{
    *out << "style " << c.Style;
}

class BaseViewTest : public testing::TestWithParam<BaseViewCase> { };

TEST_P(BaseViewTest, StepsBackAndTiltsOnlyTheStillStyle)
{
    RecordingMatrixOps ops;

    SetupBaseView(GetParam().Style, ops);

    EXPECT_EQ(ops.Calls, GetParam().Expected);
}

// Styles without the tilt share this view, the unknown style 4 included.
const Calls StraightView { MatrixCall::Identity(), MatrixCall::Move(0, 0, -8) };

INSTANTIATE_TEST_SUITE_P(Styles, BaseViewTest,
    testing::Values(
        BaseViewCase { msStill, { MatrixCall::Identity(), MatrixCall::Move(0, 0, -8), MatrixCall::Turn(15, 1, 0, 0) } },
        BaseViewCase { msWaves, StraightView },
        BaseViewCase { msSwing, StraightView },
        BaseViewCase { msRandom, StraightView },
        BaseViewCase { 4, StraightView }));

// Every field that a placement reads has its own value, so that a field read in the wrong place
// shows in the sequence; real axes are only ever 0 or 1.
constexpr float PosX = 0.5f;
// The values are exact in binary, as is half the angle, so the recorded floats can be compared
// with ==.
constexpr float PosY = -0.25f;
constexpr float Angle = 33.0f;
constexpr float AxisX = 2.0f;
constexpr float AxisY = 3.0f;
constexpr float AxisZ = 4.0f;
constexpr float Offset = -1.5f;
constexpr float TextScale = 0.75f;

const MatrixCall ToDrift = MatrixCall::Move(PosX, PosY, 0);
const MatrixCall ToOffset = MatrixCall::Move(Offset, 0, 0);
const MatrixCall ToScale = MatrixCall::Grow(TextScale);

const Calls Still { ToDrift, ToOffset, ToScale };
// The whole axis is used for the first turn only. The last one goes by the same angle about X
// alone with the sign reversed, after a fixed 50 degrees about Y.
const Calls Waves { ToDrift, MatrixCall::Turn(Angle, AxisX, AxisY, AxisZ), MatrixCall::Turn(50, 0, 1, 0),
    MatrixCall::Turn(Angle, -AxisX, 0, 0), ToOffset, ToScale };
const Calls Swing { ToDrift, MatrixCall::Turn(Angle, 0, AxisY, 0), ToOffset, ToScale };
const Calls RockAboutX { ToDrift, MatrixCall::Turn(Angle, AxisX, 0, 0), ToOffset, ToScale };
// The tip about X takes half the angle, 16.5 for 33, while the rocking about Z takes all of it.
const Calls RockAboutZAndTip { ToDrift, MatrixCall::Turn(Angle, 0, 0, AxisZ), MatrixCall::Turn(16.5f, AxisX, 0, 0),
    ToOffset, ToScale };

// An empty Expected means no calls at all for an unknown style or figure, not even the drift, so
// the matrix stays as it was. Figure is read only for the random style.
struct PlacementCase {
    const char* Name;
    int Style;
    int Figure;
    Calls Expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PlacementTest : public testing::TestWithParam<PlacementCase> { };

TEST_P(PlacementTest, AppliesTheSequenceOfTheStyleAndFigure)
{
    AnimationStateRecord state;
    state.PosX = PosX;
    state.PosY = PosY;
    state.Angle = Angle;
    state.AxisX = AxisX;
    state.AxisY = AxisY;
    state.AxisZ = AxisZ;
    state.TextOffsetX = Offset;
    state.TextScale = TextScale;
    state.RandomFigure = static_cast<std::uint8_t>(GetParam().Figure);
    RecordingMatrixOps ops;

    PlaceForStyle(GetParam().Style, ops, state);

    EXPECT_EQ(ops.Calls, GetParam().Expected);
}

// The fixed styles carry a figure other than their own look-alike, to show that they ignore it.
INSTANTIATE_TEST_SUITE_P(Styles, PlacementTest,
    testing::Values(
        PlacementCase { "Still", msStill, 3, Still },
        PlacementCase { "Waves", msWaves, 3, Waves },
        PlacementCase { "Swing", msSwing, 3, Swing },
        PlacementCase { "RandomFigure0", msRandom, 0, RockAboutX },
        PlacementCase { "RandomFigure1", msRandom, 1, Waves },
        PlacementCase { "RandomFigure2", msRandom, 2, Swing },
        PlacementCase { "RandomFigure3", msRandom, 3, RockAboutZAndTip },
        PlacementCase { "RandomFigure4", msRandom, 4, Swing },
        PlacementCase { "RandomFigure5", msRandom, 5, {} },
        PlacementCase { "RandomFigure255", msRandom, 255, {} },
        PlacementCase { "Style4", 4, 0, {} },
        PlacementCase { "Style255", 255, 1, {} },
        PlacementCase { "StyleMinus1", -1, 1, {} }),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

// Figure 4 shares the swing placement, which passes on only AxisY, but its own axis is (1, 0, 1).
// Y is 0 there, so the turn is recorded with the angle and an axis of three zeros.
TEST(RandomFigure4PlacementTest, TurnsAboutTheZeroAxis)
{
    AnimationStateRecord state;
    state.RandomFigure = 4;
    SelectRandomFigure(4, state);
    state.Angle = -12.5f;
    RecordingMatrixOps ops;

    PlaceForStyle(msRandom, ops, state);

    // The position, the offset and the scale were not set in this test, so the zeros and 0.75 are
    // the defaults of a new state.
    const Calls expected { MatrixCall::Move(0, 0, 0), MatrixCall::Turn(-12.5f, 0, 0, 0), MatrixCall::Move(0, 0, 0),
        MatrixCall::Grow(0.75f) };
    EXPECT_EQ(ops.Calls, expected);
}

} // namespace
