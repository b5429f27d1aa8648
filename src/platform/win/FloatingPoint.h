#pragma once
// The UI thread's floating-point environment: every exception masked, so that a degenerate value
// gives an infinity or a NaN instead of a fault inside a driver.

// Called once at start-up, before any OpenGL call. In the 32-bit build the x87 control word becomes
// 0x133F (all six masks, 64-bit precision, round to nearest); in the 64-bit build, which computes
// with SSE, every SSE exception is masked.
void MaskFloatingPointExceptions();
