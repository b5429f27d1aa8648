#pragma once
// The UI thread's floating-point environment: every exception masked, so that a degenerate value
// gives an infinity or a NaN instead of a fault inside a driver.

// Called once at start-up, before any OpenGL call. In the 32-bit build the x87 control word becomes
// 0x133F (all six masks, 64-bit precision, round to nearest); SSE exceptions are masked in both.
void MaskFloatingPointExceptions();

// The x87 control word now in force (0 where the build has no x87 code path).
unsigned CurrentX87ControlWord();
