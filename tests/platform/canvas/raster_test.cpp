// The raster layer's lines: every octant, clipping at each edge of the view, far ends, and broken
// patterns whose phase counts from the line's start also where clipping cuts it.

#include "platform/canvas/raster_p.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t ink = 0xFF102030;
constexpr int targetWidth = 24;
constexpr int targetHeight = 20;
// The view's pixel (0, 0) lies at (3, 2) of the target, and the view may write -1 .. 16 × -2 .. 13:
// target columns 2 .. 19 and rows 0 .. 15. Every pixel outside must stay 0.
constexpr int originX = 3;
constexpr int originY = 2;
constexpr int viewLeft = -1, viewTop = -2, viewRight = 17, viewBottom = 14;

constexpr std::uint8_t dotRuns[] = {1, 1};
constexpr std::uint8_t dashRuns[] = {6, 2};
constexpr std::uint8_t dashDotRuns[] = {6, 2, 1, 2};
constexpr raster::LinePattern solid{};
constexpr raster::LinePattern dot{dotRuns, 2, 2};
constexpr raster::LinePattern dash{dashRuns, 2, 8};
constexpr raster::LinePattern dashDot{dashDotRuns, 4, 11};

using Target = std::vector<std::uint32_t>;

raster::View viewOn(Target &target)
{
    raster::View view;
    view.bits = target.data();
    view.stride = targetWidth;
    view.origin = std::int64_t(originY) * targetWidth + originX;
    view.left = viewLeft;
    view.top = viewTop;
    view.right = viewRight;
    view.bottom = viewBottom;
    return view;
}

bool patternOn(const raster::LinePattern &pattern, std::int64_t k)
{
    if (pattern.period == 0)
        return true;
    int position = int(k % pattern.period);
    for (int run = 0;; run = (run + 1) % pattern.count) {
        if (position < pattern.runs[run])
            return run % 2 == 0;
        position -= pattern.runs[run];
    }
}

// The line as it is defined, pixel by pixel: step k of n along the longer axis (x when both are
// as long) is offset floor((2·k·m + n) / (2·n)) along the other, the end is left out, and only the
// view's pixels are kept. Only the steps whose longer-axis coordinate lies in the view are visited,
// so ends far away cost nothing.
Target expectedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                    const raster::LinePattern &pattern)
{
    Target target(targetWidth * targetHeight, 0);
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t minorStep = minorDelta < 0 ? -1 : (minorDelta > 0 ? 1 : 0);
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const int from = xMajor ? viewLeft : viewTop;
    const int to = xMajor ? viewRight : viewBottom;
    for (std::int64_t c = from; c < to; ++c) {
        const std::int64_t k = (c - major0) * majorStep;
        if (k < 0 || k >= n || !patternOn(pattern, k))
            continue;
        const std::int64_t q = (__int128(2) * k * m + n) / (__int128(2) * n);
        const std::int64_t minor = minor0 + minorStep * q;
        const std::int64_t x = xMajor ? c : minor;
        const std::int64_t y = xMajor ? minor : c;
        if (x >= viewLeft && x < viewRight && y >= viewTop && y < viewBottom)
            target[(y + originY) * targetWidth + x + originX] = ink;
    }
    return target;
}

Target drawnLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                 const raster::LinePattern &pattern)
{
    Target target(targetWidth * targetHeight, 0);
    raster::line(viewOn(target), x0, y0, x1, y1, ink, pattern);
    return target;
}

// The drawn pixels as view coordinates, to read a failure by.
std::vector<std::pair<int, int>> inked(const Target &target)
{
    std::vector<std::pair<int, int>> pixels;
    for (int i = 0; i < int(target.size()); ++i) {
        if (target[i] != 0)
            pixels.emplace_back(i % targetWidth - originX, i / targetWidth - originY);
    }
    return pixels;
}

struct LineCase {
    const char *what;
    std::int64_t x0, y0, x1, y1;
    raster::LinePattern pattern;
};

const LineCase lineCases[] = {
    // Every octant from (8, 6), and the axes and diagonals between them.
    {"east", 8, 6, 16, 6, solid},
    {"east-north-east", 8, 6, 15, 3, solid},
    {"north-east", 8, 6, 12, 2, solid},
    {"north-north-east", 8, 6, 10, -2, solid},
    {"north", 8, 6, 8, -2, solid},
    {"north-north-west", 8, 6, 5, -2, solid},
    {"north-west", 8, 6, 2, 0, solid},
    {"west-north-west", 8, 6, -1, 2, solid},
    {"west", 8, 6, -1, 6, solid},
    {"west-south-west", 8, 6, -1, 9, solid},
    {"south-west", 8, 6, 1, 13, solid},
    {"south-south-west", 8, 6, 6, 13, solid},
    {"south", 8, 6, 8, 13, solid},
    {"south-south-east", 8, 6, 11, 13, solid},
    {"south-east", 8, 6, 15, 13, solid},
    {"east-south-east", 8, 6, 16, 10, solid},
    {"one step", 3, 3, 4, 4, solid},
    // Clipping at each edge: one end outside, the other inside.
    {"across the left edge", -9, 1, 6, 8, solid},
    {"across the right edge", 10, 2, 30, 11, solid},
    {"across the top edge", 4, -12, 9, 7, solid},
    {"across the bottom edge", 2, 3, 7, 40, solid},
    {"from inside to the left", 5, 5, -20, 12, solid},
    {"from inside upwards", 12, 10, 9, -30, solid},
    // Both ends outside: through the view, past a corner, or beside it.
    {"through two edges", -10, -5, 30, 19, solid},
    {"steep through top and bottom", 2, -40, 12, 50, solid},
    {"past the top left corner", -5, 1, 1, -6, solid},
    {"beside the left edge", -5, -20, -2, 30, solid},
    {"along the row above", -20, -3, 40, -3, solid},
    {"along the last row", -20, 13, 40, 13, solid},
    {"along the column after", 17, -10, 17, 30, solid},
    {"ends at the right edge", 10, 4, 17, 4, solid},
    // Ends at the ends of int, where only arithmetic in 64 bits and wider finds the pixels.
    {"far ends, nearly flat", -2000000000, 3, 2000000000, 9, solid},
    {"far ends, steep", 6, 2147483647, 9, -2147483647 - 1, solid},
    {"far ends, both corners", -2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, solid},
    // Ends beyond int, as a device ratio above 1 makes of coordinates near its ends.
    {"beyond int, nearly flat", -10000000000, 3, 10000000000, 9, solid},
    {"beyond int, steep and dotted", 5, -8589934592, 11, 8589934592, dot},
    // Broken patterns: the phase counts from the start, also where the view cuts the line.
    {"dotted east", 0, 4, 16, 4, dot},
    {"dotted steep", 3, -2, 8, 13, dot},
    {"dashed from outside", -7, 6, 16, 6, dash},
    {"dashed leftwards from outside", 30, 9, -1, 5, dash},
    {"dash-dot diagonal", -1, -2, 15, 14, dashDot},
    {"dash-dot far start", -1000003, 5, 16, 5, dashDot},
    {"dashed upwards through the view", 7, 30, 7, -9, dash},
    {"dash-dot down from far above", 2, -1000001, 2, 12, dashDot},
};

class RasterLine : public testing::TestWithParam<LineCase> {};

TEST_P(RasterLine, DrawsTheDefinedPixelsInsideTheViewOnly)
{
    const LineCase &c = GetParam();
    const Target drawn = drawnLine(c.x0, c.y0, c.x1, c.y1, c.pattern);
    EXPECT_EQ(inked(drawn), inked(expectedLine(c.x0, c.y0, c.x1, c.y1, c.pattern)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterLine, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Many lines with ends in and around the view, in every pattern: the clipped line keeps exactly
// the pixels the whole line has in the view.
TEST(RasterLineSweep, AgreesWithTheDefinitionForEveryLineAroundTheView)
{
    std::mt19937 random(25);
    std::uniform_int_distribution<int> coordinate(-40, 56);
    const raster::LinePattern patterns[] = {solid, dot, dash, dashDot};
    for (int i = 0; i < 20000; ++i) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        const int x1 = coordinate(random), y1 = coordinate(random);
        const raster::LinePattern &pattern = patterns[i % 4];
        ASSERT_EQ(inked(drawnLine(x0, y0, x1, y1, pattern)), inked(expectedLine(x0, y0, x1, y1, pattern)))
            << "line " << i << ": (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
    }
}

// A few lines worked out by hand, so that the definition above is itself checked.
TEST(RasterLineByHand, RoundsToTheNearestPixelWithTiesAwayFromTheStart)
{
    const std::vector<std::pair<int, int>> gentle{{0, 0}, {1, 1}, {2, 1}, {3, 2}};
    EXPECT_EQ(inked(drawnLine(0, 0, 4, 2, solid)), gentle);
    const std::vector<std::pair<int, int>> back{{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    EXPECT_EQ(inked(drawnLine(4, 2, 0, 0, solid)), back);  // ties go the other way backwards
    const std::vector<std::pair<int, int>> dots{{0, 5}, {2, 5}, {4, 5}};
    EXPECT_EQ(inked(drawnLine(0, 5, 6, 5, dot)), dots);
}

TEST(RasterLineByHand, DrawsNothingForAPointOrAnEmptyView)
{
    EXPECT_TRUE(inked(drawnLine(4, 4, 4, 4, solid)).empty());
    Target target(targetWidth * targetHeight, 0);
    raster::View empty = viewOn(target);
    empty.right = empty.left;
    raster::line(empty, 0, 0, 10, 5, ink, solid);
    EXPECT_TRUE(inked(target).empty());
}

}  // namespace
