#pragma once
// The hack from its options to its end: the window and context, the font, the scene, and the loop
// that runs the animation's ticks by the clock and draws a frame a refresh until a signal, a key,
// a mouse movement or the window's end.

#include "hack/HackOptions.h"

// The process's exit code: 0 for every clean end, 1 when there is nothing to draw in.
int RunHack(const HackOptions& options);
