#pragma once
// Figures for the benchmarks: frames presented, timer ticks delivered, and the moments of glyph
// building and of the first frame. Only a build configured with SCRZELK_INSTRUMENT counts; in every
// other build the hooks are empty and the program carries nothing of them.
//
// The instrumented program keeps its figures in "<executable name>.counters" beside the
// executable, a file mapped into memory that the benchmark reads while the program runs: six
// little-endian unsigned 64-bit words, in this order: layout version (1 once the file is ready),
// frames presented, timer ticks, and the wall-clock moments of the glyph building's start and end
// and of the first presented frame, in nanoseconds since 1970 (0 until they happen). The timer
// thread is named "scrzelk timer", so that its CPU time can be told from the rest.

#if defined(SCRZELK_INSTRUMENT)

void NoteGlyphBuildStart();
void NoteGlyphBuildEnd();
// After SwapBuffers.
void NoteFramePresented();
// On the timer thread, once per tick.
void NoteTimerTick();

#else

inline void NoteGlyphBuildStart() { }
inline void NoteGlyphBuildEnd() { }
inline void NoteFramePresented() { }
inline void NoteTimerTick() { }

#endif
