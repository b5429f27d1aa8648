#pragma once
// The values that move, turn and colour the text. The timer thread writes them on every tick; the
// painter reads them without a lock, so each is a relaxed atomic read and written whole.

#include "animation/RelaxedAtomic.h"

#include <cstdint>

struct AnimationStateRecord {
    RelaxedAtomic<float> Angle { 0.0f };      // degrees
    RelaxedAtomic<float> SwingStep { 0.1f };  // signed step of the bouncing motions
    RelaxedAtomic<bool> SwingUp { true };     // flips together with the sign of SwingStep
    RelaxedAtomic<float> AxisX { 0.0f };
    RelaxedAtomic<float> AxisY { 0.0f };
    RelaxedAtomic<float> AxisZ { 0.0f };
    RelaxedAtomic<float> PosX { 0.0f };
    RelaxedAtomic<float> PosY { 0.0f };
    RelaxedAtomic<float> VelX { 0.0f };
    RelaxedAtomic<float> VelY { 0.0f };
    RelaxedAtomic<float> XMin { 0.0f };
    RelaxedAtomic<float> XMax { 0.0f };
    RelaxedAtomic<float> YMin { 0.0f };
    RelaxedAtomic<float> YMax { 0.0f };
    RelaxedAtomic<float> TextOffsetX { 0.0f };
    RelaxedAtomic<float> TextScale { 0.75f };
    RelaxedAtomic<float> ColorPhase { 0.0f }; // 0 up to 2 pi
    RelaxedAtomic<float> ColorR { 0.0f };
    RelaxedAtomic<float> ColorG { 0.0f };
    RelaxedAtomic<float> ColorB { 0.0f };
    RelaxedAtomic<std::int32_t> ColorScheme { 0 };
    RelaxedAtomic<std::uint8_t> RandomFigure { 0 };
    RelaxedAtomic<std::uint32_t> LastSwitchTick { 0 };
};

extern AnimationStateRecord AnimationState;
