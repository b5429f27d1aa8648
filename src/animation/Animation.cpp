#include "animation/Animation.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Steps and the phase limit are taken in double; the stored values are floats, so every update is
// computed in double and rounded once when it is stored.
constexpr double RotationStep = 0.2;          // degrees per tick of the continuous rotation
constexpr double ColorPhaseStep = 0.0001;     // radians per tick: one colour cycle in 62.8 s
constexpr double ColorPhaseLimit = 6.283185307179586;
constexpr double TextOffsetPerByte = -0.15;   // shift per byte that roughly centres the line

constexpr float FullTurn = 360.0f;
constexpr float SwingLimit = 60.0f;
constexpr float RandomBounceLimit = 50.0f;
constexpr float DriftSpeed = 0.0007f;         // world units per tick on each axis

// The one figure of the random style that rotates on instead of bouncing.
constexpr int RotatingFigure = 1;

// random(10) for the sign of each velocity, random(2) for the colour scheme.
constexpr int DriftSignDraw = 10;
constexpr int ColorSchemeCount = 2;

struct MotionBounds {
    float XMin;
    float XMax;
    float YMin;
    float YMax;
};

// Indexed by motion style.
constexpr std::array<MotionBounds, MotionStyleCount> MotionBoundsTable { {
    { -2.3f, 2.3f, -2.1f, 2.1f },
    { -2.3f, 2.3f, -1.0f, 1.0f },
    { -2.25f, 2.25f, -2.0f, 2.0f },
    { -2.1f, 2.1f, -1.5f, 1.5f },
} };

struct FigureStart {
    bool KeepsAngle;
    float AxisX;
    float AxisY;
    float AxisZ;
};

// Indexed by figure of the random style.
constexpr std::array<FigureStart, RandomFigureCount> FigureTable { {
    { false, 1.0f, 0.0f, 0.0f },
    { true, 1.0f, 0.0f, 0.0f },
    { false, 0.0f, 1.0f, 0.0f },
    { false, 1.0f, 0.0f, 1.0f },
    { false, 1.0f, 0.0f, 1.0f },
} };

float DrawDriftVelocity(AnimationHost& host)
{
    return host.Random(DriftSignDraw) % 2 != 0 ? -DriftSpeed : DriftSpeed;
}

// The counter wraps after about 49.7 days; the difference taken as signed 32 bits stays right
// across the wrap, and a counter that is behind the last switch gives a negative difference.
std::int32_t SignedTickDifference(std::uint32_t now, std::uint32_t then)
{
    const std::uint32_t difference = now - then;
    if (difference <= static_cast<std::uint32_t>(INT32_MAX))
        return static_cast<std::int32_t>(difference);
    return -static_cast<std::int32_t>(~difference) - 1;
}

void AdvanceRotation(AnimationStateRecord& state)
{
    const auto angle = static_cast<float>(static_cast<double>(state.Angle) + RotationStep);
    state.Angle = angle >= FullTurn ? 0.0f : angle;
}

// The angle may pass the limit by less than one step before it turns; it is not clamped.
void Bounce(AnimationStateRecord& state, float limit)
{
    const float step = state.SwingStep;
    const auto angle = static_cast<float>(static_cast<double>(state.Angle) + static_cast<double>(step));
    state.Angle = angle;
    const bool up = state.SwingUp;
    if ((angle >= limit && up) || (angle <= -limit && !up)) {
        state.SwingStep = -step;
        state.SwingUp = !up;
    }
}

void SwitchFigureWhenDue(AnimationHost& host, AnimationStateRecord& state)
{
    if (SignedTickDifference(host.TickCount(), state.LastSwitchTick) < RandomFigureInterval)
        return;
    const int figure = host.Random(RandomFigureCount);
    state.RandomFigure = static_cast<std::uint8_t>(figure);
    SelectRandomFigure(figure, state);
    state.LastSwitchTick = host.TickCount();
}

void AdvanceAngle(AnimationHost& host, int motionStyle, AnimationStateRecord& state)
{
    switch (motionStyle) {
    case msSwing:
        Bounce(state, SwingLimit);
        break;
    case msRandom:
        SwitchFigureWhenDue(host, state);
        if (state.RandomFigure == RotatingFigure)
            AdvanceRotation(state);
        else
            Bounce(state, RandomBounceLimit);
        break;
    default:
        AdvanceRotation(state);
        break;
    }
}

void AdvanceColor(AnimationStateRecord& state)
{
    auto phase = static_cast<float>(static_cast<double>(state.ColorPhase) + ColorPhaseStep);
    if (static_cast<double>(phase) >= ColorPhaseLimit)
        phase = 0.0f;
    state.ColorPhase = phase;

    const double p = phase;
    if (state.ColorScheme == 1) {
        state.ColorR = static_cast<float>(std::fabs(std::sin(p)));
        state.ColorG = static_cast<float>(std::fabs(std::cos(p)));
        state.ColorB = static_cast<float>(std::fabs(std::sin(p * 0.25)));
    } else {
        state.ColorR = static_cast<float>(std::fabs(std::sin(p)));
        state.ColorG = static_cast<float>(std::fabs(std::sin(p * 0.5)));
        state.ColorB = static_cast<float>(std::fabs(std::cos(p)));
    }
}

// The position is not clamped: it may overshoot a bound by less than one step before it turns.
void Drift(RelaxedAtomic<float>& position, RelaxedAtomic<float>& velocity, float lower, float upper)
{
    const float speed = velocity;
    const auto moved = static_cast<float>(static_cast<double>(position) + static_cast<double>(speed));
    position = moved;
    if (moved >= upper || moved <= lower)
        velocity = -speed;
}

} // namespace

void InitAnimation(AnimationHost& host, const SaverSettingsRecord& settings, AnimationStateRecord& state)
{
    state.Angle = 0.0f;
    state.ColorPhase = 0.0f;
    host.Randomize();

    switch (settings.MotionStyle) {
    case msWaves:
        state.AxisX = 1.0f;
        break;
    case msSwing:
        state.AxisY = 1.0f;
        break;
    case msRandom: {
        const int figure = host.Random(RandomFigureCount);
        state.RandomFigure = static_cast<std::uint8_t>(figure);
        // The angle is already 0, where the figure table starts every figure.
        SelectRandomFigure(figure, state);
        break;
    }
    default:
        // The still style's tilt is part of the base view, not of the animation.
        break;
    }

    state.VelX = DrawDriftVelocity(host);
    state.VelY = DrawDriftVelocity(host);
    state.ColorScheme = host.Random(ColorSchemeCount);
    InitMotionBounds(settings.MotionStyle, settings.DisplayText.size(), state);
    state.LastSwitchTick = host.TickCount();
}

void InitMotionBounds(int style, std::size_t textLength, AnimationStateRecord& state)
{
    // In clock mode this is the configured text's length, not the clock string's.
    state.TextOffsetX = static_cast<float>(TextOffsetPerByte * static_cast<double>(textLength));
    if (style < 0 || style >= MotionStyleCount)
        return;
    const MotionBounds& bounds = MotionBoundsTable[static_cast<std::size_t>(style)];
    state.XMin = bounds.XMin;
    state.XMax = bounds.XMax;
    state.YMin = bounds.YMin;
    state.YMax = bounds.YMax;
}

void SelectRandomFigure(int figure, AnimationStateRecord& state)
{
    if (figure < 0 || figure >= RandomFigureCount)
        return;
    const FigureStart& start = FigureTable[static_cast<std::size_t>(figure)];
    // Figure 1 rotates on from wherever the previous figure left the angle.
    if (!start.KeepsAngle)
        state.Angle = 0.0f;
    state.AxisX = start.AxisX;
    state.AxisY = start.AxisY;
    state.AxisZ = start.AxisZ;
}

void AdvanceAnimation(AnimationHost& host, int motionStyle, AnimationStateRecord& state)
{
    AdvanceAngle(host, motionStyle, state);
    AdvanceColor(state);
    host.StoreMaterialColor(state.ColorR, state.ColorG, state.ColorB);
    Drift(state.PosX, state.VelX, state.XMin, state.XMax);
    Drift(state.PosY, state.VelY, state.YMin, state.YMax);
    host.RequestRepaint();
}
