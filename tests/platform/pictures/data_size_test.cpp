// A file's size in Russian, as the save dialog's file list shows it.

#include "platform/pictures/data_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Size {
    std::int64_t bytes;
    const char *shown;
};

class RussianDataSizeOf : public ::testing::TestWithParam<Size> {};

TEST_P(RussianDataSizeOf, IsTheCountWithItsNounOrABinaryUnit)
{
    EXPECT_EQ(RussianDataSize(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RussianDataSizeOf,
    ::testing::Values(
        // The noun's case follows the count's last digits, 11 to 14 apart.
        Size{0, "0 байт"}, Size{1, "1 байт"}, Size{2, "2 байта"}, Size{4, "4 байта"}, Size{5, "5 байт"},
        Size{11, "11 байт"}, Size{12, "12 байт"}, Size{14, "14 байт"}, Size{21, "21 байт"},
        Size{22, "22 байта"}, Size{111, "111 байт"}, Size{112, "112 байт"}, Size{1023, "1023 байта"},
        // From 1024 bytes on: two decimals after a comma, the largest unit that leaves at least 1.
        Size{1024, "1,00 КиБ"}, Size{1536, "1,50 КиБ"}, Size{2048, "2,00 КиБ"},
        Size{1024 * 1024 - 6, "1023,99 КиБ"}, Size{1024 * 1024 - 1, "1,00 МиБ"},
        Size{1024 * 1024, "1,00 МиБ"}, Size{5 * 1024 * 1024 + 256 * 1024, "5,25 МиБ"},
        Size{std::int64_t(3) << 30, "3,00 ГиБ"}, Size{std::int64_t(1) << 40, "1,00 ТиБ"},
        Size{std::int64_t(1) << 50, "1,00 ПиБ"}, Size{std::numeric_limits<std::int64_t>::max(), "8,00 ЭиБ"},
        // No file has a negative size; were one reported, it is none.
        Size{-5, "0 байт"}, Size{std::numeric_limits<std::int64_t>::min(), "0 байт"}));

}  // namespace
