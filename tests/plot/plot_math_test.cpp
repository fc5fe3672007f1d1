// The plot component's computations: grid steps, label formats, extremes, point mapping, chords.

#include "plot/agraph_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The power of ten that the step search reaches from 1e50 by multiplying by 0.1: 10⁺, 1⁺, 0.1⁺ ...
double reached(double power)
{
    double s = 1e50;
    while (s > power * 1.5)
        s = 0.1 * s;
    return s;
}

const double ten = 10 + std::ldexp(1.0, -45);  // 10⁺: the step the search reaches near 10

struct GridCase {
    const char *what;
    int length;
    double min, max;
    double step, widenedMin, widenedMax;
};

TEST(GridScale, StepsAndWidenedBounds)
{
    const double one = reached(1);
    const double tenth = reached(0.1);
    const double hundred = reached(100);
    ASSERT_EQ(reached(10), ten);
    ASSERT_GT(one, 1.0);
    const GridCase cases[] = {
        {"304 px, ±10⁺: 10⁺, 5⁺, 2.5⁺", 304, -ten, ten, 0.25 * ten, -ten, ten},
        {"352 px, ±10 widen to ±10⁺", 352, -10, 10, 0.25 * ten, -ten, ten},
        {"100 px, 0 and 0 become ±1", 100, 0, 0, 0.5 * one, -one, one},
        {"100 px, 3 and 3 become 0..6", 100, 3, 3, 2 * one, 0, 3 * (2 * one)},
        {"100 px, -3 and -3 become -6..0", 100, -3, -3, 2 * one, -3 * (2 * one), 0},
        {"30 px, 0.1..0.9 down to 0.8⁺", 30, 0.1, 0.9, 2 * (2 * (2 * tenth)), 0, 2 * (2 * (2 * (2 * tenth)))},
        {"300 px, 0..1000: 200⁺", 300, 0, 1000, 2 * hundred, 0, 5 * (2 * hundred)},
        {"reversed bounds are swapped", 304, ten, -ten, 0.25 * ten, -ten, ten},
        {"axis of no length: two divisions", 0, -10, 10, ten, -ten, ten},
        {"11 px axis: two divisions", 11, -10, 10, ten, -ten, ten},
        {"20 px axis: two divisions", 20, -10, 10, ten, -ten, ten},
    };
    for (const GridCase &c : cases) {
        double min = c.min, max = c.max, step = -1;
        agraph::GridScale(c.length, &min, &max, &step);
        EXPECT_EQ(step, c.step) << c.what;
        EXPECT_EQ(min, c.widenedMin) << c.what;
        EXPECT_EQ(max, c.widenedMax) << c.what;
    }
}

TEST(GridScale, DivisionBoundsFollowTheAxisLength)
{
    // With 0 .. 1 the search always ends inside [minDiv, maxDiv] of the length's table row.
    const struct { int length, minDiv, maxDiv; } rows[] = {
        {30, 2, 2}, {36, 2, 3}, {48, 3, 4}, {100, 3, 5}, {150, 4, 6}, {304, 5, 9}, {352, 6, 10}, {2000, 22, 43},
    };
    for (const auto &row : rows) {
        double min = 0, max = 1, step = 0;
        agraph::GridScale(row.length, &min, &max, &step);
        const double n = std::ceil(max / step) - std::floor(min / step);
        EXPECT_GE(n, row.minDiv) << row.length;
        EXPECT_LE(n, row.maxDiv) << row.length;
    }
}

TEST(GridScale, RangesWithoutAStepGiveZeroAndKeepTheBounds)
{
    const struct { const char *what; double min, max; } cases[] = {
        {"search below the smallest double", 0, 5e-324},
        {"NaN bound", nan, 1},
        {"infinite bound", -inf, 1},
        {"both infinite", -inf, inf},
        {"width beyond the double range", -1e308, 1e308},
        {"equal bounds that double to infinity", 1.7e308, 1.7e308},
    };
    for (const auto &c : cases) {
        double min = c.min, max = c.max, step = -1;
        agraph::GridScale(352, &min, &max, &step);
        EXPECT_EQ(step, 0) << c.what;
        EXPECT_TRUE(min == c.min || (std::isnan(min) && std::isnan(c.min))) << c.what;
        EXPECT_TRUE(max == c.max || (std::isnan(max) && std::isnan(c.max))) << c.what;
    }
}

TEST(GridScale, HugeAndTinyFiniteRangesGetAStep)
{
    const struct { double min, max; } cases[] = {{0, 1e300}, {-1e300, 1e300}, {1e-300, 3e-300}, {-1e-310, 1e-310}};
    for (const auto &c : cases) {
        double min = c.min, max = c.max, step = 0;
        agraph::GridScale(304, &min, &max, &step);
        EXPECT_GT(step, 0) << c.min << " " << c.max;
        EXPECT_LE(min, c.min);
        EXPECT_GE(max, c.max);
        EXPECT_TRUE(std::isfinite(max - min));
    }
}

TEST(DetectFormat, PrecisionAndDigits)
{
    const struct { double min, max; int precision, digits; } cases[] = {
        {-ten, ten, 4, 1},   // the plotter's stored range
        {-10, 10, 3, 1},     // exactly 10: log10 is 1, one lead digit fewer
        {0, 0.5, 3, 1},
        {-1.0000000000000002, 1.0000000000000002, 2, 0},
        {0, 1000, 7, 3},     // lead 3 from the upper bound, 3 fraction digits for the span
        {5, 5, 2, 0},        // a zero span counts as a span of 1
        {0, 0, 2, 0},        // zero bounds: one lead digit
        {-inf, inf, 2, 0},   // nothing infinite reaches the digit counts
        {nan, 1, 2, 0},
        {0, 5e307, 308 + 307 + 1, 307},
        {5e-324, 1e-323, 1 + 324 + 1, 324},
    };
    for (const auto &c : cases) {
        int precision = -1, digits = -1;
        agraph::DetectFormat(c.min, c.max, &precision, &digits);
        EXPECT_EQ(precision, c.precision) << c.min << " " << c.max;
        EXPECT_EQ(digits, c.digits) << c.min << " " << c.max;
    }
}

TEST(DetectMinMax, ComparesAsStated)
{
    const double values[] = {3, -1, 7, nan, -5, 2};
    double min = 0, max = 0;
    agraph::DetectMinMax(6, &min, &max, values);
    EXPECT_EQ(min, -5);
    EXPECT_EQ(max, 7);

    const double nanFirst[] = {nan, 1, 2};
    agraph::DetectMinMax(3, &min, &max, nanFirst);
    EXPECT_TRUE(std::isnan(min));
    EXPECT_TRUE(std::isnan(max));

    const double one[] = {1000.0};
    agraph::DetectMinMax(0, &min, &max, one);
    EXPECT_EQ(min, 1000.0);
    EXPECT_EQ(max, 1000.0);
}

TEST(MapPoint, RoundsAndSaturates)
{
    TGrData d;
    d.minX = -10;
    d.minY = -10;
    d.scaleX = 17.6;
    d.scaleY = 15.2;
    const agraph::PlotPixel centre = agraph::MapPoint(0, 0, d, 304);
    EXPECT_TRUE(centre.valid);
    EXPECT_EQ(centre.x, 176);
    EXPECT_EQ(centre.y, 304 - 152);

    const agraph::PlotPixel far = agraph::MapPoint(1e300, -1e300, d, 304);
    EXPECT_EQ(far.x, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(far.y, std::numeric_limits<std::int32_t>::max());  // far below the bottom
    const agraph::PlotPixel pole = agraph::MapPoint(0, -1.8e19, d, 304);
    EXPECT_GT(pole.y, 304);
    const agraph::PlotPixel up = agraph::MapPoint(-inf, inf, d, 304);
    EXPECT_LT(up.x, 0);
    EXPECT_LT(up.y, 0);
    EXPECT_FALSE(agraph::MapPoint(nan, 0, d, 304).valid);
    EXPECT_FALSE(agraph::MapPoint(0, nan, d, 304).valid);

    TGrData unscaled;  // scale 0 times an infinite distance is NaN
    EXPECT_FALSE(agraph::MapPoint(inf, 0, unscaled, 30).valid);
}

TEST(ChordAcross, CrossesOppositeEdges)
{
    // A pole of tan: from above the top to below the bottom between neighbouring columns.
    agraph::Chord c = agraph::ChordAcross(100, -50, 101, 400, 352, 304);
    EXPECT_TRUE(c.draw);
    EXPECT_EQ(c.ax, 100);
    EXPECT_EQ(c.ay, 0);
    EXPECT_EQ(c.bx, 100);
    EXPECT_EQ(c.by, 304);

    // Vertical: the full height at that column.
    c = agraph::ChordAcross(50, -10, 50, 500, 352, 304);
    EXPECT_TRUE(c.draw);
    EXPECT_EQ(c.ax, 50);
    EXPECT_EQ(c.ay, 0);
    EXPECT_EQ(c.by, 304);

    // From left of the image to right of it: left edge first, then the right one.
    c = agraph::ChordAcross(-10, 100, 400, 200, 352, 304);
    EXPECT_TRUE(c.draw);
    EXPECT_EQ(c.ax, 0);
    EXPECT_EQ(c.ay, agraph::Trunc(100 + 10 * (100.0 / 410)));
    EXPECT_EQ(c.bx, 352);

    // A line that passes beside the image crosses no edge.
    c = agraph::ChordAcross(-10, -100, 400, -50, 352, 304);
    EXPECT_FALSE(c.draw);

    // Ends at the extremes of the 32-bit range stay finite and inside.
    c = agraph::ChordAcross(10, std::numeric_limits<std::int32_t>::min(), 11,
                            std::numeric_limits<std::int32_t>::max(), 352, 304);
    EXPECT_TRUE(c.draw);
    EXPECT_EQ(c.ay, 0);
    EXPECT_EQ(c.by, 304);
}

TEST(Trunc, SaturatesAndMapsNaNToZero)
{
    EXPECT_EQ(agraph::Trunc(2.9), 2);
    EXPECT_EQ(agraph::Trunc(-2.9), -2);
    EXPECT_EQ(agraph::Trunc(1e10), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(agraph::Trunc(-1e10), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(agraph::Trunc(inf), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(agraph::Trunc(nan), 0);
}

}  // namespace
