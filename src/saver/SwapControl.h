#pragma once
// Pacing the buffer swaps of the current OpenGL context to the display's refresh, where the driver
// offers WGL_EXT_swap_control.

#include <windows.h>

// Asks for at most one buffer swap per interval refreshes (0: swap at once), with dc's rendering
// context current. False when the driver does not offer the extension or refuses the interval.
bool SetSwapInterval(HDC dc, int interval);
