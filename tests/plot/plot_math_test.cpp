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
    const double sixteenTenths = 2 * (2 * (2 * (2 * tenth)));  // 0.1⁺, 0.2⁺, 0.4⁺, 0.8⁺, 1.6⁺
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
        // 12 to 23 pixels: one division wherever the search finds one, two for a range around 0
        // (no single step covers it); below 12 pixels as 12.
        {"axis of no length, around 0: two divisions", 0, -10, 10, ten, -ten, ten},
        {"11 px axis, around 0: two divisions", 11, -10, 10, ten, -ten, ten},
        {"20 px axis, around 0: two divisions", 20, -10, 10, ten, -ten, ten},
        {"12 px, -1..1: two divisions of 1⁺", 12, -1, 1, one, -one, one},
        {"axis of no length, 0 and 0 become ±1: two divisions", 0, 0, 0, one, -one, one},
        {"12 px, 0..1: one division of 1.6⁺", 12, 0, 1, sixteenTenths, 0, sixteenTenths},
        {"23 px, 0..1: one division of 1.6⁺", 23, 0, 1, sixteenTenths, 0, sixteenTenths},
        {"5 px, 0..1: as 12 px", 5, 0, 1, sixteenTenths, 0, sixteenTenths},
        {"24 px, 0..1: two divisions of 0.8⁺", 24, 0, 1, 0.5 * sixteenTenths, 0, sixteenTenths},
        {"12 px, 3 and 3 become 0..6: one division of 8⁺", 12, 3, 3, 2 * (2 * (2 * one)), 0,
         2 * (2 * (2 * one))},
        {"23 px, -1..-0.5 below 0: one division", 23, -1, -0.5, sixteenTenths, -sixteenTenths, 0},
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
    const struct {
        int length, minDiv, maxDiv;
    } rows[] = {
        {12, 1, 1},  {23, 1, 1},  {24, 2, 2},  {30, 2, 2},   {36, 2, 3},     {48, 3, 4},
        {100, 3, 5}, {150, 4, 6}, {304, 5, 9}, {352, 6, 10}, {2000, 22, 43},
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
    const struct {
        const char *what;
        double min, max;
    } cases[] = {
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
    const struct {
        double min, max;
    } cases[] = {{0, 1e300}, {-1e300, 1e300}, {1e-300, 3e-300}, {-1e-310, 1e-310}};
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
    const struct {
        double min, max;
        int precision, digits;
    } cases[] = {
        {-ten, ten, 4, 1},  // the plotter's stored range
        {-10, 10, 3, 1},    // exactly 10: log10 is 1, one lead digit fewer
        {0, 0.5, 3, 1},
        {-1.0000000000000002, 1.0000000000000002, 2, 0},
        {0, 1000, 7, 3},    // lead 3 from the upper bound, 3 fraction digits for the span
        {5, 5, 2, 0},       // a zero span counts as a span of 1
        {0, 0, 2, 0},       // zero bounds: one lead digit
        {-inf, inf, 2, 0},  // nothing infinite reaches the digit counts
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
    agraph::DetectMinMax(1, &min, &max, one);
    EXPECT_EQ(min, 1000.0);
    EXPECT_EQ(max, 1000.0);
}

TEST(DetectMinMax, NoValuesReadsNothingAndLeavesTheResults)
{
    for (const int count : {0, -1, std::numeric_limits<int>::min()}) {
        double min = -3, max = 4;
        agraph::DetectMinMax(count, &min, &max, nullptr);
        EXPECT_EQ(min, -3) << count;
        EXPECT_EQ(max, 4) << count;
    }
}

// --- Extended precision: products and quotients are rounded only where a value is stored ----

// The record of the plotter's Graph as it starts: 352 × 304, x -10 .. 10, y ±10⁺.
TGrData plotterRecord()
{
    TGrData d;
    d.minX = -10;
    d.maxX = 10;
    d.minY = -ten;
    d.maxY = ten;
    EXPECT_EQ(agraph::MainScale(352, 304, false, &d), agraph::ScaleOutcome::Scaled);
    return d;
}

TEST(MainScale, ScalesAreExtendedQuotientsRoundedOnce)
{
    using L = long double;
    const double one = reached(1);
    const double step = 0.25 * ten;  // 2.5⁺
    const struct {
        const char *what;
        int width, height;
        bool square;
        double minX, maxX, minY, maxY;
        int ndx, ndy;
        double wMinX, wMaxX, wMinY, wMaxY, scaleX, scaleY;
    } cases[] = {
        // H / (stepY · scaleY) is 1.99999999999999991 unrounded: one division each way, not two.
        {"30 × 30 SquareGraph ±1", 30, 30, true, -1, 1, -1, 1, 1, 1, -one, one, -one, one,
         double(30 / (2 * L(one))), double(30 / (2 * L(one)))},
        // 5 and 5 widen to 0 .. 10⁺; 352 / (10 · 1⁺) rounded once is an ulp below the double
        // quotient of the rounded product.
        {"352 × 304, x 5 and 5", 352, 304, false, 5, 5, -1, 1, 10, 8, 0, 10 * one, -one, one,
         std::nextafter(352 / (10 * one), 0.0), double(304 / (8 * L(0.25 * one)))},
        {"the plotter's Graph", 352, 304, false, -10, 10, -ten, ten, 8, 8, -ten, ten, -ten, ten,
         double(352 / (8 * L(step))), double(304 / (8 * L(step)))},
        {"the plotter's Graph, SquareGraph", 352, 304, true, -10, 10, -ten, ten, 9, 8, -5 * step, 5 * step,
         -ten, ten, double(304 / (8 * L(step))), double(304 / (8 * L(step)))},
    };
    for (const auto &c : cases) {
        TGrData d;
        d.minX = c.minX;
        d.maxX = c.maxX;
        d.minY = c.minY;
        d.maxY = c.maxY;
        ASSERT_EQ(agraph::MainScale(c.width, c.height, c.square, &d), agraph::ScaleOutcome::Scaled) << c.what;
        EXPECT_EQ(d.ndx, c.ndx) << c.what;
        EXPECT_EQ(d.ndy, c.ndy) << c.what;
        EXPECT_EQ(d.minX, c.wMinX) << c.what;
        EXPECT_EQ(d.maxX, c.wMaxX) << c.what;
        EXPECT_EQ(d.minY, c.wMinY) << c.what;
        EXPECT_EQ(d.maxY, c.wMaxY) << c.what;
        EXPECT_EQ(d.scaleX, c.scaleX) << c.what;
        EXPECT_EQ(d.scaleY, c.scaleY) << c.what;
    }
    // The first case's point: the double product would give two divisions.
    const double s = 30 / (2 * one);
    EXPECT_EQ(std::trunc(30 / (one * s)), 2.0);
    EXPECT_NE(std::nextafter(352 / (10 * one), 0.0), 352 / (10 * one));
}

TEST(MainScale, RecordWithoutAStepIsLeftAlone)
{
    const struct {
        const char *what;
        double min, max;
    } cases[] = {
        {"width beyond the double range", -1e308, 1e308},
        {"infinite bound", -inf, 0},
        {"NaN bound", nan, 0},
    };
    for (const auto &c : cases) {
        TGrData d;
        d.minX = c.min;
        d.maxX = c.max;
        d.minY = -1;
        d.maxY = 1;
        d.scaleX = 7;
        EXPECT_EQ(agraph::MainScale(352, 304, false, &d), agraph::ScaleOutcome::StepZero) << c.what;
        EXPECT_EQ(d.scaleX, 7) << c.what;
        EXPECT_EQ(d.minY, -1) << c.what;
        EXPECT_EQ(d.ndy, 0) << c.what;
    }
}

// kept on purpose: docs/HACKING.md
TEST(GridLines, ProductsAreTruncatedUnrounded)
{
    // 2.5⁺ · scaleY of the plotter's Graph is 38 - 3.55·10⁻¹⁶: row 266, not 265.
    const TGrData plotter = plotterRecord();
    const int rows[] = {266, 228, 190, 152, 114, 76, 38, 0};
    const int columns[] = {45, 89, 133, 177, 221, 265, 309, 353};
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(agraph::GridRow(j, plotter, 304), rows[j - 1]) << j;
        EXPECT_EQ(agraph::GridColumn(j, plotter), columns[j - 1]) << j;
    }
    // -10 .. 10 on 32 × 34 pixels: 10⁺ · scaleX is 16 - 2.7·10⁻¹⁶ and 10⁺ · scaleY 17 - 9.8·10⁻¹⁶.
    TGrData small;
    small.minX = small.minY = -10;
    small.maxX = small.maxY = 10;
    ASSERT_EQ(agraph::MainScale(32, 34, false, &small), agraph::ScaleOutcome::Scaled);
    EXPECT_EQ(agraph::GridColumn(1, small), 16);
    EXPECT_EQ(agraph::GridColumn(2, small), 32);
    EXPECT_EQ(agraph::GridRow(1, small, 34), 17);
    EXPECT_EQ(agraph::GridRow(2, small, 34), 0);
}

// kept on purpose: docs/HACKING.md
TEST(TickLabels, PositionsAndValuesUnrounded)
{
    // -10 .. 10 on 30 × 30 pixels (two divisions of 10⁺, scale 1.5⁻), in a control image 63 high
    // with a bottom margin of 20, labels 14 high: i · scaleY · stepY is 15 - 4·10⁻¹⁵ for i = 1.
    TGrData d;
    d.minX = d.minY = -10;
    d.maxX = d.maxY = 10;
    ASSERT_EQ(agraph::MainScale(30, 30, false, &d), agraph::ScaleOutcome::Scaled);
    const int tops[] = {31, 18, 6};
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(agraph::YLabelTop(63, 20, i, d, 14), tops[i]) << i;

    // On 32 pixels (scale 1.6⁻) with a left margin of 36, a label 5 wide: 50, not 51.
    TGrData x;
    x.minX = x.minY = -10;
    x.maxX = x.maxY = 10;
    ASSERT_EQ(agraph::MainScale(32, 32, false, &x), agraph::ScaleOutcome::Scaled);
    EXPECT_EQ(agraph::XLabelLeft(0, x, 36, 5), 35);
    EXPECT_EQ(agraph::XLabelLeft(1, x, 36, 5), 50);

    // Label values shifted by a scroll of 7 pixels on the plotter's Graph: one rounding only.
    const TGrData plotter = plotterRecord();
    const struct {
        double counter, value;
    } values[] = {
        {-3, -7.8977272727272956},
        {-2, -5.3977272727272885},
        {2, 4.6022727272727399},
    };
    for (const auto &v : values)
        EXPECT_EQ(agraph::XLabelValue(v.counter, plotter.stepX, 7, plotter.scaleX), v.value) << v.counter;
    EXPECT_EQ(agraph::YLabelValue(-4, plotter.stepY, 0, plotter.scaleY), -ten);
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

    // Within 10⁻¹² of a pixel boundary: (x - minX) · scaleX + 0.5 is 8.9999999999999994 unrounded.
    const TGrData plotter = plotterRecord();
    EXPECT_EQ(agraph::MapPoint(-0x1.308ba2e8ba2f8p+3, 0, plotter, 304).x, 8);
    EXPECT_EQ(agraph::MapPoint(-0x1.fb45d1745d18ep+2, 0, plotter, 304).x, 36);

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
