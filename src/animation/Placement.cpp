#include "animation/Placement.h"

#include "settings/SaverSettings.h"

namespace {

// Figure 3 tips about the horizontal axis by half the angle it rocks by about the viewing axis.
constexpr float TipPerRock = 0.5f;

// The last operations of every placement: shift the line so that it is roughly centred, then
// scale the glyphs; these are the first to act on the vertices.
void CentreAndScale(MatrixOps& ops, const AnimationStateRecord& state)
{
    ops.Translate(state.TextOffsetX, 0.0f, 0.0f);
    ops.Scale(state.TextScale);
}

void MoveToDrift(MatrixOps& ops, const AnimationStateRecord& state)
{
    ops.Translate(state.PosX, state.PosY, 0.0f);
}

} // namespace

void SetupBaseView(int style, MatrixOps& ops)
{
    ops.LoadIdentity();
    ops.Translate(0.0f, 0.0f, -BaseViewDistance);
    if (style == msStill)
        ops.Rotate(StillTilt, 1.0f, 0.0f, 0.0f);
}

void PlaceStill(MatrixOps& ops, const AnimationStateRecord& state)
{
    MoveToDrift(ops, state);
    CentreAndScale(ops, state);
}

// Turning by the angle about x, by 50 degrees about y and back about x amounts to a 50 degree turn
// about an axis that circles around x as the angle runs.
void PlaceWaves(MatrixOps& ops, const AnimationStateRecord& state)
{
    const float angle = state.Angle;
    const float axisX = state.AxisX;
    MoveToDrift(ops, state);
    ops.Rotate(angle, axisX, state.AxisY, state.AxisZ);
    ops.Rotate(WavesTilt, 0.0f, 1.0f, 0.0f);
    ops.Rotate(angle, -axisX, 0.0f, 0.0f);
    CentreAndScale(ops, state);
}

void PlaceSwing(MatrixOps& ops, const AnimationStateRecord& state)
{
    MoveToDrift(ops, state);
    ops.Rotate(state.Angle, 0.0f, state.AxisY, 0.0f);
    CentreAndScale(ops, state);
}

void PlaceRandom(MatrixOps& ops, const AnimationStateRecord& state)
{
    switch (state.RandomFigure) {
    case 0:
        MoveToDrift(ops, state);
        ops.Rotate(state.Angle, state.AxisX, 0.0f, 0.0f);
        CentreAndScale(ops, state);
        break;
    case 1:
        PlaceWaves(ops, state);
        break;
    case 2:
        PlaceSwing(ops, state);
        break;
    case 3: {
        const float angle = state.Angle;
        MoveToDrift(ops, state);
        ops.Rotate(angle, 0.0f, 0.0f, state.AxisZ);
        ops.Rotate(angle * TipPerRock, state.AxisX, 0.0f, 0.0f);
        CentreAndScale(ops, state);
        break;
    }
    case 4:
        // This figure leaves AxisY at 0, so the turn is about the zero vector; the GL layer
        // decides what that draws.
        PlaceSwing(ops, state);
        break;
    default:
        break;
    }
}

void PlaceForStyle(int style, MatrixOps& ops, const AnimationStateRecord& state)
{
    switch (style) {
    case msStill:
        PlaceStill(ops, state);
        break;
    case msWaves:
        PlaceWaves(ops, state);
        break;
    case msSwing:
        PlaceSwing(ops, state);
        break;
    case msRandom:
        PlaceRandom(ops, state);
        break;
    default:
        break;
    }
}
