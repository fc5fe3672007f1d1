#include "platform/pictures/data_size.h"

#include <cstdio>

namespace {

// "байт" in the case a count asks for: 1, 21 … байт; 2–4, 22–24 … байта; 5–20, 25–30 … байт.
const char *bytesWord(std::int64_t count)
{
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return "байта";
    return "байт";
}

}  // namespace

std::string RussianDataSize(std::int64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes < 0 ? 0 : bytes) + " " + bytesWord(bytes < 0 ? 0 : bytes);
    static const char *const units[] = {"КиБ", "МиБ", "ГиБ", "ТиБ", "ПиБ", "ЭиБ"};
    long double value = static_cast<long double>(bytes) / 1024;
    std::size_t unit = 0;
    // A value that two decimals would round up to 1024 is written in the next unit.
    while (value >= 1023.995L && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.2Lf", value);
    std::string text(number);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = ',';
    return text + " " + units[unit];
}
