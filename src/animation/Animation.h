#pragma once
// Start values of the animation and the fixed step that every 1 ms timer tick advances it by.

#include "animation/AnimationHost.h"
#include "animation/AnimationState.h"
#include "settings/SaverSettings.h"

// Ticks between two figure switches of the random style, in milliseconds.
constexpr std::int32_t RandomFigureInterval = 8000;
constexpr int RandomFigureCount = 5;

void InitAnimation(AnimationHost& host, const SaverSettingsRecord& settings = SaverSettings,
    AnimationStateRecord& state = AnimationState);

// Drift bounds of the style and the shift that roughly centres a text of that many bytes.
void InitMotionBounds(int style, std::size_t textLength, AnimationStateRecord& state = AnimationState);

// Sets the angle and axis that a figure of the random style starts with.
void SelectRandomFigure(int figure, AnimationStateRecord& state = AnimationState);

// One timer tick: angle, colour, drift, then the repaint request.
void AdvanceAnimation(AnimationHost& host, int motionStyle, AnimationStateRecord& state = AnimationState);
