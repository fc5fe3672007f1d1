#include "pages/quadratic/quadratic.h"
#include "platform/numbers/errors.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *a, *b, *c;
    const char *d, *x1, *x2;
};

TEST(SolveQuadratic, DiscriminantAndRoots)
{
    const char *dots = "............";
    const char *notQuadratic = "a не равняется 0";
    const Case cases[] = {
        {"1", "1", "1", "D<0", dots, dots},
        {"1", "-3", "2", "1", "2", "1"},
        {"-1", "3", "-2", "1", "1", "2"},  // a < 0: the smaller root comes first
        {"1", "2", "1", "0", "-1", "-1"},
        {"0", "5", "7", notQuadratic, notQuadratic, notQuadratic},
        {"-0", "5", "7", notQuadratic, notQuadratic, notQuadratic},
        {"0,0", "5", "x", notQuadratic, notQuadratic, notQuadratic},
        {"2", "0", "-8", "64", "2", "-2"},
        {"1", "0", "-2", "8", "1,4142135623731", "-1,4142135623731"},
        {"1", "1e150", "1", "1E300", "0", "-1E150"},
        {"3", "1", "0", "1", "0", "-0,333333333333333"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        if (std::string(c.c) == "x") {
            // All three conversions come first: a bad c is reported even when a is 0.
            EXPECT_THROW(SolveQuadratic(c.a, c.b, c.c), EConvertError);
            continue;
        }
        const QuadraticTexts r = SolveQuadratic(c.a, c.b, c.c);
        EXPECT_EQ(r.discriminant, c.d);
        EXPECT_EQ(r.x1, c.x1);
        EXPECT_EQ(r.x2, c.x2);
    }
}

TEST(SolveQuadratic, EvaluatesInExtendedPrecisionAndRoundsEachValueToDouble)
{
    // b·b − 4·a·c with b = 1e8 + 1: b² needs more than a double's 53 bits; in extended precision
    // 1e16 + 2e8 + 1 − 4 = 1e16 + 2e8 − 3 is exact, and rounds to double only as D.
    const QuadraticTexts r = SolveQuadratic("1", "100000001", "1");
    EXPECT_EQ(r.discriminant, "1,00000002E16");
}

TEST(SolveQuadratic, ValuesBeyondTheDoubleRangeAreReported)
{
    EXPECT_THROW(SolveQuadratic("1e400", "1", "1"), EOverflow);
    EXPECT_THROW(SolveQuadratic("1", "1e200", "1"), EOverflow);       // D beyond the range
    EXPECT_THROW(SolveQuadratic("1e-300", "1e300", "0"), EOverflow);  // a root beyond the range
    EXPECT_THROW(SolveQuadratic("1e5000", "1", "1"), EConvertError);  // beyond Extended itself
}

TEST(SolveQuadratic, RefusesTextsThatAreNotNumbers)
{
    EXPECT_THROW(SolveQuadratic("", "1", "1"), EConvertError);
    EXPECT_THROW(SolveQuadratic("1", "abc", "1"), EConvertError);
    EXPECT_THROW(SolveQuadratic("1", "1", "1.5"), EConvertError);
}

}  // namespace
