#include "saver/CoverLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect)
{
    return out << '(' << rect.Left << ',' << rect.Top << ' ' << rect.Right << ',' << rect.Bottom << ')';
}

namespace {

struct LayoutCase {
    const char* name;
    std::vector<ScreenRect> monitors;
    ScreenRect saver;
    std::vector<ScreenRect> covers;
};

void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << layout.name;
}

class CoverLayoutTest : public testing::TestWithParam<LayoutCase> { };

TEST_P(CoverLayoutTest, CoversWhatTheSaverWindowLeavesShowing)
{
    EXPECT_EQ(CoverRects(GetParam().monitors, GetParam().saver), GetParam().covers);
}

constexpr ScreenRect Primary { 0, 0, 1280, 768 };

INSTANTIATE_TEST_SUITE_P(Monitors, CoverLayoutTest,
    testing::Values(
        LayoutCase { "OneMonitorNone", { Primary }, Primary, {} },
        LayoutCase { "NoMonitorReportedNone", {}, Primary, {} },
        LayoutCase { "SecondOnTheRight", { Primary, { 1280, 0, 2304, 768 } }, Primary, { { 1280, 0, 2304, 768 } } },
        // The primary is always at 0, 0; a monitor left of or above it has negative coordinates.
        LayoutCase { "SecondOnTheLeft", { { -1280, 0, 0, 768 }, Primary }, Primary, { { -1280, 0, 0, 768 } } },
        LayoutCase { "SecondAboveAndOffset", { Primary, { -200, -1080, 1720, 0 } }, Primary, { { -200, -1080, 1720, 0 } } },
        LayoutCase { "ThreeInARow", { { -1920, 0, 0, 1080 }, Primary, { 1280, 100, 2304, 868 } }, Primary,
            { { -1920, 0, 0, 1080 }, { 1280, 100, 2304, 868 } } },
        // A monitor beside the primary that is taller than it still gets exactly its rectangle.
        LayoutCase { "TallerNeighbour", { Primary, { 1280, -300, 2360, 1620 } }, Primary, { { 1280, -300, 2360, 1620 } } },
        // Mirrored monitors report the primary's rectangle, or a smaller one inside it.
        LayoutCase { "MirrorOfThePrimaryNone", { Primary, Primary }, Primary, {} },
        LayoutCase { "SmallerCloneInsideThePrimaryNone", { Primary, { 0, 0, 1024, 768 } }, Primary, {} },
        LayoutCase { "RepeatedSecondOnce", { Primary, { 1280, 0, 2304, 768 }, { 1280, 0, 2304, 768 } }, Primary,
            { { 1280, 0, 2304, 768 } } },
        LayoutCase { "CloneInsideTheSecondOnce", { Primary, { 1280, 0, 2304, 768 }, { 1280, 0, 2080, 600 } }, Primary,
            { { 1280, 0, 2304, 768 } } },
        LayoutCase { "CloneBeforeTheLargerOneGivesWay", { Primary, { 1280, 0, 2080, 600 }, { 1280, 0, 2304, 768 } }, Primary,
            { { 1280, 0, 2304, 768 } } },
        LayoutCase { "EmptyMonitorsSkipped", { Primary, { 1280, 0, 1280, 768 }, { 1280, 0, 2304, -5 } }, Primary, {} },
        // Where the primary has grown past the saver window, say after a change of resolution, the
        // bands beside the window are covered and the window itself is not.
        LayoutCase { "PrimaryLargerThanTheWindowBandsAround", { { 0, 0, 1920, 1080 } }, Primary,
            { { 0, 768, 1920, 1080 }, { 1280, 0, 1920, 768 } } },
        LayoutCase { "WindowInTheMiddleOfTheMonitorFourBands", { { 0, 0, 1000, 1000 } }, { 100, 200, 900, 700 },
            { { 0, 0, 1000, 200 }, { 0, 700, 1000, 1000 }, { 0, 200, 100, 700 }, { 900, 200, 1000, 700 } } },
        // A monitor that overlaps the saver window's edge keeps its part beyond the window.
        LayoutCase { "NeighbourOverlappingTheWindow", { Primary, { 1200, 0, 2224, 768 } }, Primary,
            { { 1280, 0, 2224, 768 } } },
        // Rectangles meeting only along an edge do not overlap.
        LayoutCase { "TouchingCornerIsApart", { Primary, { 1280, 768, 2304, 1536 } }, Primary, { { 1280, 768, 2304, 1536 } } }),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace
