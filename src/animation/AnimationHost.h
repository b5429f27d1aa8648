#pragma once
// What the animation needs of the system: the millisecond tick counter, random numbers, and the
// saver window that shows the colour and repaints. The Windows layer implements it; tests fake it.

#include <cstdint>

class AnimationHost {
public:
    virtual ~AnimationHost() = default;

    virtual std::uint32_t TickCount() = 0;
    // Seeds the random generator from the clock.
    virtual void Randomize() = 0;
    // A uniformly distributed integer from 0 to n - 1.
    virtual int Random(int n) = 0;
    // Components 0 to 2 of the saver window's material colour.
    virtual void StoreMaterialColor(float r, float g, float b) = 0;
    // Asks for a frame that shows the values just stored: invalidates the saver window's whole
    // client area without erasing it, at once or, where the saver paces its frames to the
    // display's refresh itself, at the first tick of the next refresh period.
    virtual void RequestRepaint() = 0;
};
