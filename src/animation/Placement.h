#pragma once
// How each motion style places the line of glyphs in the scene, on top of the base view.

#include "animation/AnimationState.h"
#include "animation/MatrixOps.h"

// Distance of the text from the viewer, and the still style's fixed tilt.
constexpr float BaseViewDistance = 8.0f;
constexpr float StillTilt = 15.0f;
// The tilt of the waves' turning axis away from the horizontal.
constexpr float WavesTilt = 50.0f;

void SetupBaseView(int style, MatrixOps& ops);

void PlaceStill(MatrixOps& ops, const AnimationStateRecord& state = AnimationState);
void PlaceWaves(MatrixOps& ops, const AnimationStateRecord& state = AnimationState);
void PlaceSwing(MatrixOps& ops, const AnimationStateRecord& state = AnimationState);
void PlaceRandom(MatrixOps& ops, const AnimationStateRecord& state = AnimationState);

// The placement of the style; nothing for a style outside 0 to 3.
void PlaceForStyle(int style, MatrixOps& ops, const AnimationStateRecord& state = AnimationState);
