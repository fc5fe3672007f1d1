// The plotter's tabulation: the samples in extended precision, each family with its guards and
// fixed values, and the all-or-nothing store.

#include "pages/plotter/tabulation.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace plotter;

// Both arrays start as -7 in every cell, so a test can tell a cell that Tabulate left alone from a
// written one. They are sized up front because Tabulate is handed only bare pointers and cannot
// grow them.
struct Table {
    std::vector<double> x = std::vector<double>(SampleCount, -7.0);
    std::vector<double> y = std::vector<double>(SampleCount, -7.0);
};

Table tabulate(int family, Coefficients k, double xmin = -10, double xmax = 10)
{
    Table t;
    Tabulate(family, k, xmin, xmax, t.x.data(), t.y.data());
    return t;
}

TEST(Tabulation, StraightLineFromMinusTenInStepsOfTwoHundredths)
{
    // Empty braces take the defaults of Coefficients, which must make Linear the identity y = x;
    // they are not the same as four zeros.
    const Table t = tabulate(Linear, {});
    EXPECT_EQ(t.x[0], -10.0);
    // The right end is not sampled: -10 + 999 · 0.02 = 9.98, one step short of 10.
    EXPECT_EQ(t.x[999], 9.98);
    for (int i = 0; i < SampleCount; ++i) {
        EXPECT_EQ(t.y[i], t.x[i]) << i;
        if (i > 0) {
            EXPECT_NEAR(t.x[i] - t.x[i - 1], 0.02, 1e-12) << i;
        }
    }
}

TEST(Tabulation, SampleFiveHundredInExtendedPrecision)
{
    EXPECT_EQ(SampleX(-10, 10, 500), 0.0);
    // 0.002 has no exact binary form, so halfway across -1 .. 1 the sum misses 0 by 2^-64, the
    // spacing of 64-bit mantissas just below 1. Doubles are 2^-53 apart there and could not leave
    // this remainder.
    EXPECT_EQ(SampleX(-1, 1, 500), -std::ldexp(1.0, -64));
    const Table t = tabulate(Reciprocal, {1, 0, 0, 0}, -1, 1);
    EXPECT_EQ(t.x[500], -std::ldexp(1.0, -64));
    // The tiny x is not zero, so the guard stays out of the way and 1 / -2^-64 = -2^64 is stored
    // instead of 1000.
    EXPECT_EQ(t.y[500], -std::ldexp(1.0, 64));
}

// kept on purpose: docs/HACKING.md
TEST(Tabulation, FixedValuesWhereAFamilyIsUndefined)
{
    // Sample 500 of -10 .. 10 is 0.
    const struct {
        int family;
        double b;
        // The fixed value replaces the whole result, b included: 1000 and not 1002, and 0 and not
        // 5 for the cotangent.
        double atZero;
    } cases[] = {
        {Reciprocal, 2, 1000.0}, {InverseSquare, 2, 1000.0}, {InverseCube, 2, 1000.0},
        {Logarithm, 2, 1000.0},  {SquareRoot, 2, 1000.0},  // the guard of sqrt is strict
        {Cotangent, 5, 0.0},                               // without b
        {Tangent, 3, 3.0},                                 // tan 0 + b
    };
    for (const auto &c : cases) {
        const Table t = tabulate(c.family, {1, c.b, 0, 0});
        EXPECT_EQ(t.y[500], c.atZero) << c.family;
    }
    // Values that are there: a few hand-checked points.
    EXPECT_EQ(double(FamilyValue(Square, 2, {1, 2, 3, 0})), 11.0);
    // 8 + 4 + 2 + 1, one term for each coefficient.
    EXPECT_EQ(double(FamilyValue(Cube, 2, {1, 1, 1, 1})), 15.0);
    // The 9 must have no effect, since the sine ignores a. The sum is formed in long double and
    // rounded to double once.
    EXPECT_EQ(double(FamilyValue(Sine, 1, {9, 2, 0, 0})), double((long double)std::sin(1.0) + 2));
    EXPECT_EQ(double(FamilyValue(Cosine, 1, {9, 0, 0, 0})), std::cos(1.0));
    // a multiplies x inside the logarithm: log(2 · 0.5) = log 1 = 0.
    EXPECT_EQ(double(FamilyValue(Logarithm, 0.5, {2, 0, 0, 0})), 0.0);
    // b is added outside the root: √(2 · 8) + 1 = 5.
    EXPECT_EQ(double(FamilyValue(SquareRoot, 8, {2, 1, 0, 0})), 5.0);
    EXPECT_EQ(double(FamilyValue(InverseSquare, 2, {1, 0, 0, 0})), 0.25);
    EXPECT_EQ(double(FamilyValue(InverseCube, -2, {1, 0, 0, 0})), -0.125);
    EXPECT_EQ(double(FamilyValue(Reciprocal, 4, {0.5, 1, 0, 0})), 1.5);
}

TEST(Tabulation, NegativeCoefficientMirrorsLogAndSqrt)
{
    // The guard looks at a·x, not at x: with a = -1 the product is positive only left of zero.
    // Sample 500 is exactly 0 and belongs to the guarded half.
    for (int family : {Logarithm, SquareRoot}) {
        const Table t = tabulate(family, {-1, 0, 0, 0});
        for (int i = 0; i < SampleCount; ++i) {
            if (t.x[i] < 0)
                EXPECT_NE(t.y[i], 1000.0) << family << " " << i;
            else
                EXPECT_EQ(t.y[i], 1000.0) << family << " " << i;
        }
    }
}

TEST(Tabulation, ZeroCoefficient)
{
    // With a = 0 the product a·x is 0 at every sample, so the guard answers everywhere and b = 1
    // is not added.
    for (int family : {Logarithm, SquareRoot, Reciprocal, InverseSquare, InverseCube}) {
        const Table t = tabulate(family, {0, 1, 0, 0});
        for (int i = 0; i < SampleCount; ++i)
            EXPECT_EQ(t.y[i], 1000.0) << family << " " << i;
    }
    for (int family : {Sine, Cosine, Tangent, Cotangent})
        EXPECT_EQ(tabulate(family, {0, 1, 0, 0}).y, tabulate(family, {1, 1, 0, 0}).y) << family;
}

TEST(Tabulation, DIsTheConstantTermOfTheCubeOnly)
{
    for (int family = 0; family < FamilyCount; ++family) {
        const Table without = tabulate(family, {1, 2, 3, 0});
        const Table with = tabulate(family, {1, 2, 3, 7});
        if (family == Cube) {
            // Sample 500 is x = 0, where the other three terms vanish and d alone remains.
            EXPECT_EQ(with.y[500], 7.0);
            EXPECT_NE(with.y, without.y);
        } else {
            EXPECT_EQ(with.y, without.y) << family;
        }
    }
}

TEST(Tabulation, UnknownFamilyCountsAsTheFirst)
{
    EXPECT_EQ(tabulate(-1, {2, 1, 0, 0}).y, tabulate(Linear, {2, 1, 0, 0}).y);
    EXPECT_EQ(tabulate(12, {2, 1, 0, 0}).y, tabulate(Linear, {2, 1, 0, 0}).y);
}

TEST(Tabulation, ResultsBeyondTheDoubleRangeFailAndLeaveTheArrays)
{
    // Extended precision can hold these values, but a double ends near 1.8e308: (1e103)³ = 1e309,
    // 1e307 · 10² = 1e309, 1 / (1e-320 · 10) = 1e319. In the last case the argument 1e310 is too
    // large, although its logarithm would be small.
    const struct {
        const char *what;
        int family;
        Coefficients k;
        double xmin, xmax;
    } cases[] = {
        {"cube of 1e103", Cube, {1, 0, 0, 0}, -1e103, 1e103},
        {"a of 1e307 squared with x", Square, {1e307, 0, 0, 0}, -10, 10},
        {"1 / (a·x) with a tiny a", Reciprocal, {1e-320, 0, 0, 0}, -10, 10},
        {"log of a·x beyond the double range", Logarithm, {1e300, 0, 0, 0}, -1e10, 1e10},
    };
    for (const auto &c : cases) {
        Table t;
        EXPECT_THROW(Tabulate(c.family, c.k, c.xmin, c.xmax, t.x.data(), t.y.data()), EOverflow) << c.what;
        // A store made sample by sample before the failure would show up here as a cell that is no
        // longer -7.
        EXPECT_EQ(t.x, std::vector<double>(SampleCount, -7.0)) << c.what;
        EXPECT_EQ(t.y, std::vector<double>(SampleCount, -7.0)) << c.what;
    }
}

TEST(Tabulation, ReversedEmptyAndHugeRanges)
{
    // A range wider than the double range still has its samples inside it.
    const Table huge = tabulate(Linear, {}, -1e308, 1.7e308);
    // The width, 2.7e308, is itself beyond a double, so a step computed in double would be
    // infinite.
    EXPECT_EQ(huge.x[0], -1e308);
    EXPECT_LT(huge.x[999], 1.7e308);

    const Table reversed = tabulate(Linear, {}, 10, -10);
    EXPECT_EQ(reversed.x[0], 10.0);
    // The step is negative here: 10 - 999 · 0.02 = -9.98.
    EXPECT_EQ(reversed.x[999], -9.98);
    const Table empty = tabulate(Linear, {}, 3, 3);
    // Equal ends give a step of 0, which is accepted and repeats the one point.
    for (double x : empty.x)
        EXPECT_EQ(x, 3.0);
}

}  // namespace
