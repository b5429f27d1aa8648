#pragma once
// Pacing the buffer swaps of the current OpenGL context to the display's refresh, where the driver
// offers WGL_EXT_swap_control, and the refresh rate of the display a window is on.

#include <windows.h>

// Asks for at most one buffer swap per interval refreshes (0: swap at once), with dc's rendering
// context current. False when the driver does not offer the extension or refuses the interval.
bool SetSwapInterval(HDC dc, int interval);

// The refresh rate, in Hz, that the system reports for the monitor that holds most of the window:
// 0 or 1 where it names none but "the hardware's default", 0 where it cannot tell.
int DisplayRefreshRate(HWND window);
