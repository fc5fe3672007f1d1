/*
 * Checks the narrowing of an Extended to a double or a single: rounding goes to the nearest value,
 * overflow and NaN throw, and underflow gives a subnormal or a zero without an error.
 */
#include "platform/numbers/errors.h"
#include "platform/numbers/float_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(StoreDouble, RoundsToNearestAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(StoreDouble(0.1L), 0.1);
    EXPECT_EQ(StoreDouble(DBL_MAX), DBL_MAX);
    // Just below half a unit beyond the largest double still rounds down to it.
    EXPECT_EQ(StoreDouble(std::nextafter(std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970), 0.0L)), DBL_MAX);
    // Exactly halfway between DBL_MAX, which is 2^1024 − 2^971, and 2^1024: the tie goes up and so
    // out of range.
    EXPECT_THROW(StoreDouble(std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970)), EOverflow);
    EXPECT_THROW(StoreDouble(-1e400L), EOverflow);
    EXPECT_THROW(StoreDouble(INFINITY), EOverflow);
    EXPECT_THROW(StoreDouble(NAN), EInvalidOp);
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);  // underflow passes silently
    EXPECT_TRUE(std::signbit(StoreDouble(-1e-400L)));
}

TEST(StoreSingle, RoundsToNearestAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(StoreSingle(0.1L), 0.1f);
    // 2^24 + 1 lies halfway between the singles 2^24 and 2^24 + 2; the even one wins.
    EXPECT_EQ(StoreSingle(16777217), 16777216.0f);
    EXPECT_EQ(StoreSingle(FLT_MAX), FLT_MAX);
    EXPECT_THROW(StoreSingle(3.5e38L), EOverflow);
    EXPECT_THROW(StoreSingle(-1e39L), EOverflow);
    EXPECT_THROW(StoreSingle(NAN), EInvalidOp);
    EXPECT_EQ(StoreSingle(1e-50L), 0.0f);
    EXPECT_EQ(StoreSingle(1e-40L), 1e-40f);  // subnormal singles are kept
}

}  // namespace
