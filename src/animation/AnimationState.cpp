#include "animation/AnimationState.h"

AnimationStateRecord AnimationState;
