#pragma once
// Where the black covers go while the saver shows full screen: every part of every monitor that the
// saver window leaves showing, so that no monitor shows the desktop. Portable, so that it is tested
// natively.

#include <cstdint>
#include <vector>

// A rectangle in screen coordinates, the right and bottom edges outside it, as Windows gives them.
struct ScreenRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(const ScreenRect& other) const
    {
        return other.Left >= Left && other.Top >= Top && other.Right <= Right && other.Bottom <= Bottom;
    }
    bool operator==(const ScreenRect& other) const
    {
        return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
    }
    bool operator!=(const ScreenRect& other) const { return !(*this == other); }
};

// The rectangles to cover, given the monitors and the saver window's own rectangle. A monitor apart
// from the saver window gets one cover, its whole rectangle. The saver's own monitor, and any that
// mirrors it, get none; of a monitor the saver window covers only in part, the bands beside the
// window are covered, so that no cover ever hides the saver's picture. Empty monitors, repeats and
// rectangles lying inside another cover are left out. The order is that of the monitors.
std::vector<ScreenRect> CoverRects(const std::vector<ScreenRect>& monitors, const ScreenRect& saver);
