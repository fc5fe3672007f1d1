#include "platform/number_text.h"

#include "platform/errors.h"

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is a number text: [sign] digits [ "," digits ] [ (E|e) [sign] digits ], with at
// least one mantissa digit.
bool isNumberText(std::string_view text)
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

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// One character of a UTF-8 text: its code point (U+FFFD for a byte that starts no valid
// sequence) and its length in bytes.
struct Character {
    char32_t code = 0;
    std::size_t size = 1;
};

Character characterAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || pos + size > text.size())
        return {U'\uFFFD', 1};
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return {U'\uFFFD', 1};
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {U'\uFFFD', 1};
    return {code, size};
}

// The text as it may stand in a message: a long text is cut after its first characters.
std::string quoted(std::string_view text)
{
    constexpr int maxShown = 30;
    std::size_t end = 0;
    for (int shown = 0; end < text.size() && shown < maxShown; ++shown)
        end += characterAt(text, end).size;
    return "«" + std::string(text.substr(0, end)) + (end < text.size() ? "…»" : "»");
}

// Spaces a pupil may type or paste around or inside a number: the ASCII blanks, the no-break
// space and the narrow no-break space that Russian texts group digits with.
bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'
           || c == 0xA0 || c == 0x202F;
}

// Latin (with its accented letters), Greek and Cyrillic letters.
bool isLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
           || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF)
           || (c >= 0x400 && c <= 0x52F);
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// A character that can stand somewhere in a number text.
bool isNumberCharacter(char32_t c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == 'e' || c == 'E';
}

// The text without blanks: at both ends only, or everywhere.
std::string withoutBlanks(std::string_view text, bool inside)
{
    std::vector<Character> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        characters.push_back(characterAt(text, pos));
        pos += characters.back().size;
    }
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && isBlank(characters[first].code))
        ++first;
    while (last > first && isBlank(characters[last - 1].code))
        --last;
    std::string result;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool kept = i >= first && i < last && !(inside && isBlank(characters[i].code));
        if (kept)
            result += text.substr(pos, characters[i].size);
        pos += characters[i].size;
    }
    return result;
}

// The text with its one decimal point written as the comma; empty when the text has no point,
// more than one, or a comma as well.
std::string pointAsComma(std::string_view text)
{
    if (std::count(text.begin(), text.end(), '.') != 1 || text.find(',') != std::string_view::npos)
        return {};
    std::string fixed(text);
    std::replace(fixed.begin(), fixed.end(), '.', ',');
    return fixed;
}

// What is wrong with a text that is not a number text, and what to type instead, as one
// sentence naming the text. The first rules that apply are the mistakes pupils make most: a
// point for the comma, an empty field, blanks around the number.
std::string refusal(std::string_view text)
{
    const std::string trimmed = withoutBlanks(text, false);
    if (trimmed.empty())
        return quoted(text) + ": поле пустое — введите число";

    const std::string compact = withoutBlanks(text, true);
    const std::string fixed = pointAsComma(compact);
    const bool blanks = compact != text;
    const std::string spaces =
        trimmed == compact ? "уберите пробелы вокруг числа" : "уберите пробелы";
    if (blanks && isNumberText(compact))
        return quoted(text) + " — " + spaces + ": " + quoted(compact);
    if (!fixed.empty() && isNumberText(fixed)) {
        const std::string comma = "дробную часть отделяйте запятой: " + quoted(fixed);
        return quoted(text) + " — " + (blanks ? spaces + ", " + comma : comma);
    }

    for (std::size_t pos = 0; pos < trimmed.size();) {
        const Character c = characterAt(trimmed, pos);
        const std::string shown = "«" + std::string(trimmed.substr(pos, c.size)) + "»";
        pos += c.size;
        if (isNumberCharacter(c.code))
            continue;
        if (c.code == '.')
            return quoted(text) + " — точка не входит в число, дробную часть отделяйте запятой";
        if (isBlank(c.code))
            return quoted(text) + " — пробел внутри числа, уберите его";
        if (isControl(c.code) || c.code == U'\uFFFD')
            return quoted(text) + " — в тексте невидимый знак, уберите его";
        if (isLetter(c.code))
            return quoted(text) + " — буква " + shown + " не входит в число, уберите её";
        return quoted(text) + " — знак " + shown + " не входит в число, уберите его";
    }
    if (std::count(trimmed.begin(), trimmed.end(), ',') > 1)
        return quoted(text) + " — запятая в числе может быть только одна";
    if (std::none_of(trimmed.begin(), trimmed.end(), isDigit))
        return quoted(text) + " — в числе нет ни одной цифры";
    return quoted(text) + " — неверная запись числа, образец: «-2,5» или «1,5E3»";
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
    if (!isNumberText(text))
        return false;
    std::string c(text);
    std::replace(c.begin(), c.end(), ',', '.');
    const Extended parsed = strtold_l(c.c_str(), nullptr, cLocale());
    if (std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

Extended StrToFloat(std::string_view text)
{
    Extended value = 0;
    if (!isNumberText(text))
        throw EConvertError(refusal(text));
    if (!TryStrToFloat(text, value))
        throw EConvertError(quoted(text) + " — число вне допустимого диапазона");
    return value;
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
