#include "platform/numbers/number_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumberText(std::string_view text)
{
    std::size_t pos = 0;
    const auto digitsFrom = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return pos - start;
    };
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t mantissaDigits = digitsFrom();
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        mantissaDigits += digitsFrom();
    }
    if (mantissaDigits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (digitsFrom() == 0)
            return false;
    }
    return pos == text.size();
}

namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// The significant decimal digits of a positive finite value, rounded to `precision` digits with an
// exact tie rounded away from zero, and the decimal exponent of the first digit.
struct Decimal {
    std::string digits;  // no trailing zeros, at least one digit
    int exponent = 0;
};

Decimal roundToDigits(Extended magnitude, int precision)
{
    // 40 correctly rounded digits decide every case except a kept part followed by exactly "5000…",
    // which may be an exact tie or lie just below or above one; that case is settled on the exact
    // expansion, which printf writes when given enough digits.
    constexpr int shownDigits = 40;
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*Le", shownDigits - 1, magnitude);
    std::string text = buffer.data();

    const auto mantissaOf = [](const std::string &printed) {
        std::string digits;
        std::size_t pos = 0;
        for (; pos < printed.size() && printed[pos] != 'e'; ++pos)
            if (isDigit(printed[pos]))
                digits += printed[pos];
        return std::pair{digits, std::atoi(printed.c_str() + pos + 1)};
    };
    auto [digits, exponent] = mantissaOf(text);

    const auto restIsZero = [&](const std::string &all) {
        return std::all_of(all.begin() + precision + 1, all.end(), [](char c) { return c == '0'; });
    };
    bool roundUp = digits[precision] > '5' || (digits[precision] == '5' && !restIsZero(digits));
    if (digits[precision] == '5' && restIsZero(digits)) {
        const int exactDigits = 16500;  // enough for every Extended, subnormals included
        std::vector<char> exact(exactDigits + 16);
        std::snprintf(exact.data(), exact.size(), "%.*Le", exactDigits - 1, magnitude);
        auto [allDigits, sameExponent] = mantissaOf(exact.data());
        (void)sameExponent;
        // Below the tie the 40-digit rounding shows "5000…" only by rounding up, so the exact
        // digits then read "4999…": round up exactly when the exact digit is still 5.
        roundUp = allDigits[precision] >= '5';
    }
    digits.resize(precision);
    if (roundUp) {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

}  // namespace

bool TryStrToFloat(std::string_view text, Extended &value)
{
    if (!IsNumberText(text))
        return false;
    std::string c(text);
    std::replace(c.begin(), c.end(), ',', '.');
    const Extended parsed = strtold_l(c.c_str(), nullptr, cLocale());
    if (std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

std::string FloatToStrF(Extended value, TFloatFormat /*format*/, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 4);
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";

    const Decimal decimal = roundToDigits(std::fabs(value), precision);
    const std::string &d = decimal.digits;
    const int e = decimal.exponent;
    std::string text = value < 0 ? "-" : "";

    if (e >= precision || e < -5) {
        text += d[0];
        if (d.size() > 1)
            text += "," + d.substr(1);
        std::string exponent = std::to_string(e < 0 ? -e : e);
        if (int(exponent.size()) < digits)
            exponent.insert(0, digits - exponent.size(), '0');
        text += "E";
        if (e < 0)
            text += "-";
        text += exponent;
    } else if (e >= 0) {
        const std::size_t integerDigits = std::size_t(e) + 1;
        if (d.size() <= integerDigits) {
            text += d + std::string(integerDigits - d.size(), '0');
        } else {
            text += d.substr(0, integerDigits) + "," + d.substr(integerDigits);
        }
    } else {
        text += "0," + std::string(std::size_t(-e - 1), '0') + d;
    }
    return text;
}

std::string FloatToStr(Extended value)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}
