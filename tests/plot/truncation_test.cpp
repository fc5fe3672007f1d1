// The truncation of Extended values to pixels (agraph::Trunc, and agraph::MapPoint built on it)
// against the plain cast it replaced: the same integer for every input, the guards for values out
// of range and not finite included, in every rounding mode.

#include "plot/agraph_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using agraph::Extended;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr Extended xinf = std::numeric_limits<Extended>::infinity();
const Extended xnan = std::numeric_limits<Extended>::quiet_NaN();
constexpr double dinf = std::numeric_limits<double>::infinity();
const double dnan = std::numeric_limits<double>::quiet_NaN();
constexpr double dmax = std::numeric_limits<double>::max();
// The smallest subnormal, not the smallest normal value that numeric_limits::min() gives.
constexpr double dmin = std::numeric_limits<double>::denorm_min();

// The truncation as it was: the compiler's cast, which truncates in any rounding mode.
std::int32_t referenceTrunc(Extended v)
{
    // NaN goes first: it compares false with both limits below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v))
        return 0;
    // From the limit upward the result is the limit itself, while 2147483646.5 passes on to the
    // cast and gives 2147483646.
    if (v >= 2147483647.0L)
        return int32Max;
    if (v <= -2147483648.0L)
        return int32Min;
    // The guards leave only values whose integer part fits in 32 bits, the condition for the cast
    // to be defined.
    return static_cast<std::int32_t>(v);
}

// Scales the distance from the lower bounds, adds half a pixel and truncates; rows count down from
// plotHeight. For the plotter centre, 10 · 17.6 + 0.5 = 176.5 gives column 176, and 10 · 15.2 +
// 0.5 = 152.5 gives row 304 - 152 = 152.
agraph::PlotPixel referenceMapPoint(double x, double y, const TGrData &data, int plotHeight)
{
    // Converting x first makes the difference, the product and the sum Extended. In double,
    // rounding could carry a value just below an integer onto it.
    const Extended u = (Extended(x) - data.minX) * data.scaleX + 0.5;
    const Extended v = (Extended(y) - data.minY) * data.scaleY + 0.5;
    // Tested before truncating, because referenceTrunc turns NaN into 0, an ordinary coordinate.
    // NaN also arises from finite bounds, as zero scale times an infinite distance.
    if (std::isnan(u) || std::isnan(v))
        return {};
    // The difference needs 64 bits: with v saturated at the lower limit, 304 + 2147483648 =
    // 2147483952, which the clamp brings back to 2147483647.
    const std::int64_t py = std::int64_t(plotHeight) - referenceTrunc(v);
    return {referenceTrunc(u), std::int32_t(std::clamp<std::int64_t>(py, int32Min, int32Max)), true};
}

// Moves v by that many neighbouring Extended values, upward for positive ulps and downward for
// negative, whatever the sign of v: after(5, -1) and after(-5, 1) both lie just nearer to zero
// than the integer. With 0 it returns v unchanged.
Extended after(Extended v, int ulps)
{
    for (; ulps > 0; --ulps)
        v = std::nextafter(v, xinf);
    for (; ulps < 0; ++ulps)
        v = std::nextafter(v, -xinf);
    return v;
}

// Values where rounding to a double carries past an integer, or where the guards decide.
const Extended truncCases[] = {
    0.0L,
    -0.0L,
    0.5L,
    -0.5L,
    0.9999999999999999999L,
    -0.9999999999999999999L,
    after(1, -1),
    after(-1, 1),
    after(1, 1),
    after(-1, -1),
    after(5, -1),
    after(-5, 1),
    after(5, -2048),
    after(-5, 2048),
    5 - 0x1p-40L,
    -5 + 0x1p-40L,
    after(1048576, -1),
    after(-1048576, 1),
    4503599627370495.5L,  // beyond int32: saturates
    2147483646.5L,
    after(2147483647.0L, -1),
    after(2147483647.0L, 1),
    2147483647.0L,
    2147483647.5L,
    after(2147483646.0L, -1),
    after(2147483646.0L, 1),
    2147483646.0L,
    -2147483647.5L,
    after(-2147483648.0L, 1),
    after(-2147483648.0L, -1),
    -2147483648.0L,
    -2147483647.0L,
    after(-2147483647.0L, 1),
    after(-2147483647.0L, -1),
    0x1p-16445L,
    -0x1p-16445L,
    0x1p-1074L,
    std::numeric_limits<Extended>::min(),
    std::numeric_limits<Extended>::max(),
    -std::numeric_limits<Extended>::max(),
    1e300L,
    -1e300L,
    1e4000L,
    -1e4000L,
    xinf,
    -xinf,
    xnan,
    -xnan,
};

// The four rounding modes: the old cast did not depend on the mode, so the new one must not.
const int roundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// Sets a rounding mode for the enclosing scope and restores the previous one on leaving it, so
// later passes and tests do not inherit it.
class RoundingMode {
public:
    // The initialiser reads the current mode before the body replaces it.
    explicit RoundingMode(int mode) : m_saved(std::fegetround()) { std::fesetround(mode); }
    ~RoundingMode() { std::fesetround(m_saved); }

private:
    int m_saved;
};

TEST(Truncation, TableEqualsThePlainCastInEveryRoundingMode)
{
    for (int mode : roundingModes) {
        // Needs a name: an unnamed temporary would restore the mode at the end of this statement,
        // before the loop.
        const RoundingMode rounding(mode);
        for (Extended v : truncCases)
            EXPECT_EQ(agraph::Trunc(v), referenceTrunc(v))
                << "mode " << mode << ", v = " << double(v) << " (" << std::hexfloat << v << ")";
    }
}

// Random values of every magnitude from 2^-70 to 2^40 with all 64 mantissa bits random, and values
// a few units of the last place from random integers of the whole 32-bit range.
TEST(Truncation, SeededSweepEqualsThePlainCast)
{
    // The fixed seed repeats the same draws on each run, so a mismatch can be reproduced.
    std::mt19937_64 random(20270103);
    std::uniform_int_distribution<int> exponent(-70, 40);
    // Reaches two past both ends of the 32-bit range, so the saturating branches are drawn too;
    // hence the 64-bit type.
    std::uniform_int_distribution<std::int64_t> integer(std::int64_t(int32Min) - 2,
                                                        std::int64_t(int32Max) + 2);
    std::uniform_int_distribution<int> ulps(-3, 3);
    std::uniform_int_distribution<int> modeIndex(0, 3);
    long mismatches = 0;
    // One mode is drawn for each round of 250000 pairs.
    for (int round = 0; round < 8; ++round) {
        const RoundingMode rounding(roundingModes[modeIndex(random)]);
        for (int i = 0; i < 250000; ++i) {
            // Setting the top bit puts the mantissa in 2^63 .. 2^64 - 1, so the exponent alone
            // decides the magnitude.
            const std::uint64_t mantissa = random() | (std::uint64_t(1) << 63);
            // With exponent 0 the value lies from 1 to just below 2; from 31 upward it saturates.
            Extended v = std::ldexp(Extended(mantissa), exponent(random) - 63);
            if (random() & 1)
                v = -v;
            const Extended w = after(Extended(integer(random)), ulps(random));
            for (Extended value : {v, w}) {
                // The counter advances only on a mismatch, and the cap limits the messages to ten
                // while counting goes on.
                if (agraph::Trunc(value) != referenceTrunc(value) && ++mismatches <= 10)
                    ADD_FAILURE() << std::hexfloat << value << ": " << agraph::Trunc(value) << " instead of "
                                  << referenceTrunc(value);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The rows of mapCases fill these fields by position, so their order matters.
struct MapCase {
    const char *what;
    double x, y, minX, minY, scaleX, scaleY;
    int plotHeight;
};

// In the last row y + 0.5 is 1 - 2^-54: Extended holds it and truncates to 0, giving row 10,
// whereas rounding to the nearest double would give 1 and row 9.
const MapCase mapCases[] = {
    {"plotter centre", 0, 0, -10, -10, 17.6, 15.2, 304},
    {"pixel boundary from below", -0x1.308ba2e8ba2f8p+3, 0, -10, -10, 17.6, 15.2, 304},
    {"far right and below", 1e300, -1e300, -10, -10, 17.6, 15.2, 304},
    {"pole below", 0, -1.8e19, -10, -10, 17.6, 15.2, 304},
    {"infinities", -dinf, dinf, -10, -10, 17.6, 15.2, 304},
    {"infinite bound", 0, 0, -dinf, dinf, 1, 1, 304},
    {"NaN x", dnan, 0, -10, -10, 17.6, 15.2, 304},
    {"NaN y", 0, dnan, -10, -10, 17.6, 15.2, 304},
    {"NaN scale", 0, 0, -10, -10, dnan, 1, 304},
    {"zero scale, infinite distance", dinf, 0, 0, 0, 0, 0, 30},
    {"largest doubles", dmax, -dmax, -dmax, dmax, dmax, dmax, 304},
    {"smallest doubles", dmin, -dmin, -dmin, dmin, dmin, dmin, 304},
    {"just below the last column", 2147483646.4, 0, 0, 0, 1, 1, 304},
    {"just beyond the last column", 2147483646.6, 0, 0, 0, 1, 1, 304},
    {"row beyond the bottom of a huge image", 0, -2147483648.0, 0, 0, 1, 1, int32Max},
    {"row above the top of a huge image", 0, 2147483648.0, 0, 0, 1, 1, int32Min},
    {"half pixel, negative", -0.5, -0.5, 0, 0, 1, 1, 0},
    {"just short of a half pixel", -0x1.fffffffffffffp-2, 0x1.fffffffffffffp-2, 0, 0, 1, 1, 10},
};

// Compares x and y even when the point is invalid, so the rejected result must match as well.
void expectSameMapping(double x, double y, const TGrData &d, int h, const char *what)
{
    const agraph::PlotPixel got = agraph::MapPoint(x, y, d, h);
    const agraph::PlotPixel want = referenceMapPoint(x, y, d, h);
    EXPECT_EQ(got.valid, want.valid) << what;
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
}

TEST(Truncation, MapPointTableEqualsTheFormerMapping)
{
    for (const MapCase &c : mapCases) {
        TGrData d;
        d.minX = c.minX;
        d.minY = c.minY;
        d.scaleX = c.scaleX;
        d.scaleY = c.scaleY;
        expectSameMapping(c.x, c.y, d, c.plotHeight, c.what);
    }
}

// Points of plots of every size and range, and doubles of arbitrary bits (infinities, NaNs and
// subnormals among them) as points, bounds and scales.
TEST(Truncation, MapPointSeededSweepEqualsTheFormerMapping)
{
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> decade(-6, 6);
    std::uniform_int_distribution<int> height(0, 100000);
    // Each bit pattern is equally likely, so about one value in 2048 is an infinity or a NaN.
    const auto anyDouble = [&] { return std::bit_cast<double>(random()); };
    // The random decade spreads the magnitudes: a span of 1000 reaches anywhere up to 10^9 in
    // either direction.
    const auto scaled = [&](double span) { return unit(random) * span * std::pow(10.0, decade(random)); };
    long mismatches = 0;
    for (int i = 0; i < 1000000; ++i) {
        TGrData d;
        double x, y;
        int h;
        if (i % 2 == 0) {  // a plot: a range, a scale that fits it into a few thousand pixels
            d.minX = scaled(1000);
            d.minY = scaled(1000);
            d.scaleX = std::fabs(scaled(100));
            d.scaleY = std::fabs(scaled(100));
            // The offset may be negative, so points also fall left of and below the lower bounds.
            x = d.minX + scaled(10);
            y = d.minY + scaled(10);
            h = height(random);
        } else {
            d.minX = anyDouble();
            d.minY = anyDouble();
            d.scaleX = anyDouble();
            d.scaleY = anyDouble();
            x = anyDouble();
            y = anyDouble();
            // Keeps the low 32 bits, so negative and huge heights occur and the clamp of the row
            // is exercised.
            h = int(random());
        }
        const agraph::PlotPixel got = agraph::MapPoint(x, y, d, h);
        const agraph::PlotPixel want = referenceMapPoint(x, y, d, h);
        if ((got.valid != want.valid || got.x != want.x || got.y != want.y) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << "x " << x << " y " << y << " minX " << d.minX << " minY "
                          << d.minY << " scaleX " << d.scaleX << " scaleY " << d.scaleY << " H " << h << ": ("
                          << got.x << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
