#include "saver/CoverLayout.h"

#include <algorithm>

namespace {

// What of monitor lies outside saver: the monitor itself when they do not meet, else up to four
// bands, the top and bottom ones the monitor's full width.
std::vector<ScreenRect> Uncovered(const ScreenRect& monitor, const ScreenRect& saver)
{
    const ScreenRect overlap { std::max(monitor.Left, saver.Left), std::max(monitor.Top, saver.Top),
        std::min(monitor.Right, saver.Right), std::min(monitor.Bottom, saver.Bottom) };
    if (overlap.Empty())
        return { monitor };
    const ScreenRect bands[] = {
        { monitor.Left, monitor.Top, monitor.Right, overlap.Top },
        { monitor.Left, overlap.Bottom, monitor.Right, monitor.Bottom },
        { monitor.Left, overlap.Top, overlap.Left, overlap.Bottom },
        { overlap.Right, overlap.Top, monitor.Right, overlap.Bottom },
    };
    std::vector<ScreenRect> pieces;
    for (const ScreenRect& band : bands)
        if (!band.Empty())
            pieces.push_back(band);
    return pieces;
}

} // namespace

std::vector<ScreenRect> CoverRects(const std::vector<ScreenRect>& monitors, const ScreenRect& saver)
{
    std::vector<ScreenRect> covers;
    for (const ScreenRect& monitor : monitors) {
        if (monitor.Empty())
            continue;
        for (const ScreenRect& piece : Uncovered(monitor, saver)) {
            const bool alreadyCovered = std::any_of(
                covers.begin(), covers.end(), [&piece](const ScreenRect& cover) { return cover.Contains(piece); });
            if (alreadyCovered)
                continue;
            covers.erase(std::remove_if(covers.begin(), covers.end(),
                             [&piece](const ScreenRect& cover) { return piece.Contains(cover); }),
                covers.end());
            covers.push_back(piece);
        }
    }
    return covers;
}
