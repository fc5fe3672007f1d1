// Longer than the other files here (about 630 lines), and kept whole on purpose: every kind of
// advice (signs and blanks, a point for the comma, powers of ten, fractions, a stray character)
// reads the text through the same UTF-8 character view and character classes at the top, which
// are private to it; split apart, they would become a header that only this file needs.

#include "platform/numbers/number_advice.h"

#include "platform/numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t maxShown = 30;  // characters of a text that a message shows

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One character of a UTF-8 text: its code point (U+FFFD for a byte that starts no valid
// sequence) and its bytes, a view into the text.
struct Character {
    char32_t code = 0;
    std::string_view bytes;
};

Character characterAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const Character invalid{U'\uFFFD', text.substr(pos, 1)};
    if (lead < 0x80)
        return {lead, text.substr(pos, 1)};
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || pos + size > text.size())
        return invalid;
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return invalid;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return invalid;
    return {code, text.substr(pos, size)};
}

using Characters = std::vector<Character>;

Characters charactersOf(std::string_view text)
{
    Characters characters;
    for (std::size_t pos = 0; pos < text.size(); pos += characters.back().bytes.size())
        characters.push_back(characterAt(text, pos));
    return characters;
}

std::string textOf(Characters::const_iterator first, Characters::const_iterator last)
{
    std::string text;
    for (; first != last; ++first)
        text += first->bytes;
    return text;
}

// A NUL byte is shown as "␀": the message is a C string for the exception that carries it, and
// would end there.
std::string quoted(std::string_view text)
{
    std::string shown = "«";
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < maxShown; ++count) {
        const Character c = characterAt(text, end);
        shown += c.code == 0 ? std::string_view("␀") : c.bytes;
        end += c.bytes.size();
    }
    return shown + (end < text.size() ? "…»" : "»");
}

// Spaces a pupil may type or paste around or inside a number: the ASCII blanks and every space
// of Unicode's space separators, among them the no-break space, the narrow no-break space that
// Russian texts group digits with, the thin space of typeset books and the ideographic space.
bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0
           || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Latin (with its accented letters), Greek and Cyrillic letters.
bool isLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
           || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF)
           || (c >= 0x400 && c <= 0x52F);
}

// Control characters, undecodable bytes and the format marks that pasted texts carry unseen: the
// soft hyphen, zero-width spaces and joiners, the marks of writing direction (a number copied
// from a web page often comes wrapped in them), the invisible operators, the byte order mark, the
// interlinear annotation marks and the other format characters. Not the format characters that
// are drawn, as the Arabic number signs are.
bool isInvisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x61C || c == 0x180E
           || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064)
           || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xFFFD
           || (c >= 0x13430 && c <= 0x1343F) || (c >= 0x1BCA0 && c <= 0x1BCA3)
           || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

// A character that can stand somewhere in a number text.
bool isNumberCharacter(char32_t c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == 'e' || c == 'E';
}

// Signs that print like a minus: the minus sign, the figure, en and em dashes, the small and the
// full-width hyphen-minus. Texts copied from books and web pages carry them.
bool isMinusLike(char32_t c)
{
    return c == 0x2212 || c == 0x2012 || c == 0x2013 || c == 0x2014 || c == 0xFE63 || c == 0xFF0D;
}

// The Cyrillic «е» and «Е», on the key where the Latin one is on an English keyboard.
bool isCyrillicE(char32_t c)
{
    return c == 0x435 || c == 0x415;
}

bool isTimes(char32_t c)
{
    return c == '*' || c == 0xB7 || c == 0xD7 || c == 0x22C5 || c == 0x2219;
}

// The slash, the division sign, the fraction and division slashes. (Not the colon: «12:30» may
// as well be a time of day.)
bool isDivision(char32_t c)
{
    return c == '/' || c == 0xF7 || c == 0x2044 || c == 0x2215;
}

struct VulgarFraction {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 0;
};

std::optional<VulgarFraction> vulgarFraction(char32_t c)
{
    switch (c) {
    case 0xBC: return VulgarFraction{1, 4};
    case 0xBD: return VulgarFraction{1, 2};
    case 0xBE: return VulgarFraction{3, 4};
    case 0x2150: return VulgarFraction{1, 7};
    case 0x2151: return VulgarFraction{1, 9};
    case 0x2152: return VulgarFraction{1, 10};
    case 0x2153: return VulgarFraction{1, 3};
    case 0x2154: return VulgarFraction{2, 3};
    case 0x2155: return VulgarFraction{1, 5};
    case 0x2156: return VulgarFraction{2, 5};
    case 0x2157: return VulgarFraction{3, 5};
    case 0x2158: return VulgarFraction{4, 5};
    case 0x2159: return VulgarFraction{1, 6};
    case 0x215A: return VulgarFraction{5, 6};
    case 0x215B: return VulgarFraction{1, 8};
    case 0x215C: return VulgarFraction{3, 8};
    case 0x215D: return VulgarFraction{5, 8};
    case 0x215E: return VulgarFraction{7, 8};
    case 0x2189: return VulgarFraction{0, 3};
    default: return std::nullopt;
    }
}

// The digit a superscript digit stands for, or -1.
int superscriptDigit(char32_t c)
{
    if (c == 0x2070)
        return 0;
    if (c == 0xB9)
        return 1;
    if (c == 0xB2 || c == 0xB3)
        return int(c - 0xB0);
    if (c >= 0x2074 && c <= 0x2079)
        return int(c - 0x2070);
    return -1;
}

// The text without blanks: at both ends only, or everywhere.
std::string withoutBlanks(std::string_view text, bool inside)
{
    const Characters characters = charactersOf(text);
    const auto blank = [](const Character &c) { return isBlank(c.code); };
    auto first = std::find_if_not(characters.begin(), characters.end(), blank);
    auto last =
        std::find_if_not(characters.rbegin(), Characters::const_reverse_iterator(first), blank).base();
    std::string result;
    for (; first != last; ++first) {
        if (!(inside && blank(*first)))
            result += first->bytes;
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

// The text with the signs that only look wrong written as the number grammar has them: every
// minus-like sign as "-", every Cyrillic «е» as the Latin "E". `said` gets what each change asks
// of the user.
std::string withPlainSigns(std::string_view text, std::vector<std::string> &said)
{
    std::string plain;
    std::string_view minus;
    std::string_view cyrillicE;
    for (const Character &c : charactersOf(text)) {
        if (isMinusLike(c.code)) {
            plain += '-';
            if (minus.empty())
                minus = c.bytes;
        } else if (isCyrillicE(c.code)) {
            plain += 'E';
            if (cyrillicE.empty())
                cyrillicE = c.bytes;
        } else {
            plain += c.bytes;
        }
    }
    if (!minus.empty())
        said.push_back("вместо знака «" + std::string(minus) + "» наберите минус «-»");
    if (!cyrillicE.empty())
        said.push_back("замените русскую «" + std::string(cyrillicE) + "» латинской «E»");
    return plain;
}

// A number is proposed only when it is the one meant beyond doubt. Two things make a text read
// as more than one number:
// - a point after one to three digits (not a lone 0) and before exactly three: «1.000» and
//   «12.500» may group thousands, as many languages write them, or part off a fraction;
// - blanks inside a number anywhere but after its sign («- 5») or between the groups of
//   three digits of its whole part («1 000», «-12 345 678,5»): «2 5» may be 2,5 or 25, «1 0000»
//   has a group of four digits, and in «1 000.5» either sign may be the decimal one.

// Whether the point of a number text (its signs plain) may group thousands.
bool pointMayGroupThousands(std::string_view number)
{
    const std::size_t start = !number.empty() && (number[0] == '+' || number[0] == '-') ? 1 : 0;
    const std::size_t point = number.find('.', start);
    if (point == std::string_view::npos || point == start || point - start > 3 || number[start] == '0')
        return false;
    if (!std::all_of(number.begin() + std::ptrdiff_t(start), number.begin() + std::ptrdiff_t(point), isDigit))
        return false;
    std::size_t after = 0;
    while (point + 1 + after < number.size() && isDigit(number[point + 1 + after]))
        ++after;
    return after == 3;
}

bool isAsciiDigit(const Character &c)
{
    return c.code >= '0' && c.code <= '9';
}

// Whether the blanks inside a number text (its signs plain, its ends trimmed) stand only after its
// sign and between thousands of its whole part.
bool blanksGroupThousands(const Characters &number)
{
    const auto blank = [](const Character &c) { return isBlank(c.code); };
    auto pos = number.begin();
    if (pos != number.end() && (pos->code == '+' || pos->code == '-'))
        ++pos;
    pos = std::find_if_not(pos, number.end(), blank);
    std::vector<std::ptrdiff_t> groups;  // the digits of each group
    const bool leadingZero = pos != number.end() && pos->code == '0';
    while (pos != number.end() && isAsciiDigit(*pos)) {
        const auto end = std::find_if_not(pos, number.end(), isAsciiDigit);
        groups.push_back(end - pos);
        const auto next = std::find_if_not(end, number.end(), blank);
        pos = end;
        if (next == end || next == number.end() || !isAsciiDigit(*next))
            break;
        pos = next;
    }
    if (std::any_of(pos, number.end(), blank))
        return false;
    if (groups.size() <= 1)
        return true;
    return groups.front() <= 3 && !leadingZero
           && std::all_of(groups.begin() + 1, groups.end(),
                          [](std::ptrdiff_t digits) { return digits == 3; });
}

// Why a text that is a number once its blanks are gone and its point is a comma may mean
// another number as well: the sentence that says so, or nothing when the number meant is certain.
std::optional<std::string> doubtAbout(std::string_view trimmed)
{
    std::vector<std::string> unused;
    const std::string plain = withPlainSigns(trimmed, unused);
    const Characters characters = charactersOf(plain);
    const bool blankInside = std::any_of(characters.begin(), characters.end(),
                                         [](const Character &c) { return isBlank(c.code); });
    if (blankInside && (plain.find('.') != std::string::npos || !blanksGroupThousands(characters)))
        return "пробел внутри числа: наберите число без пробелов, дробную часть отделяйте запятой";
    if (!blankInside && pointMayGroupThousands(plain))
        return "точка не входит в число: дробную часть отделяйте запятой, разряды не разделяйте";
    return std::nullopt;
}

std::string joined(const std::vector<std::string> &said)
{
    std::string text;
    for (const std::string &part : said)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::size_t characterCount(std::string_view text)
{
    return charactersOf(text).size();
}

// The advice that proposes `meant`, a text of the value the user meant: what to change, then
// the text, which is shown only when it fits into the message whole.
NumberAdvice proposing(std::string_view text, const std::vector<std::string> &said, const std::string &meant)
{
    Extended value = 0;
    if (!TryStrToFloat(meant, value))
        return {quoted(text) + " — число вне допустимого диапазона", {}};
    const std::string advice = quoted(text) + " — " + joined(said);
    if (characterCount(meant) > maxShown)
        return {advice, {}};
    return {advice + ": " + quoted(meant), meant};
}

// A number text that only differs from the grammar in signs, blanks or the decimal point.
std::optional<NumberAdvice> repaired(std::string_view text)
{
    const std::string trimmed = withoutBlanks(text, false);
    const std::string compact = withoutBlanks(text, true);
    std::vector<std::string> said;
    if (compact != text)
        said.push_back(trimmed == compact ? "уберите пробелы вокруг числа" : "уберите пробелы");
    std::string meant = withPlainSigns(compact, said);
    if (const std::string comma = pointAsComma(meant); !comma.empty() && IsNumberText(comma)) {
        said.push_back("дробную часть отделяйте запятой");
        meant = comma;
    }
    if (!IsNumberText(meant))
        return std::nullopt;
    if (const std::optional<std::string> doubt = doubtAbout(trimmed)) {
        std::vector<std::string> signs;
        withPlainSigns(trimmed, signs);
        return NumberAdvice{quoted(text) + " — " + *doubt + (signs.empty() ? "" : ", " + joined(signs)), {}};
    }
    return proposing(text, said, meant);
}

// «3·10^5», «2,5×10^-3», «10^5», «10⁻³»: a power of ten, written in the E form.
std::optional<NumberAdvice> powerOfTen(std::string_view text)
{
    std::vector<std::string> said;
    const std::string plain = withPlainSigns(withoutBlanks(text, true), said);
    const Characters characters = charactersOf(plain);
    const auto times = std::find_if(characters.begin(), characters.end(),
                                    [](const Character &c) { return isTimes(c.code); });

    std::string mantissa;
    auto pos = characters.begin();
    if (times != characters.end()) {
        mantissa = textOf(characters.begin(), times);
        if (const std::string comma = pointAsComma(mantissa); !comma.empty())
            mantissa = comma;
        const bool plainMantissa = IsNumberText(mantissa)
                                   && mantissa.find_first_of("eE") == std::string::npos;
        if (!plainMantissa)
            return std::nullopt;
        pos = times + 1;
    } else if (pos != characters.end() && (pos->code == '-' || pos->code == '+')) {
        mantissa = pos->code == '-' ? "-1" : "1";
        ++pos;
    } else {
        mantissa = "1";
    }
    const auto next = [&](char32_t code) {
        if (pos == characters.end() || pos->code != code)
            return false;
        ++pos;
        return true;
    };
    if (!next('1') || !next('0'))
        return std::nullopt;

    std::string exponent;
    if (next('^')) {
        const bool open = next('(');
        if (next('-'))
            exponent = "-";
        else
            next('+');
        for (; pos != characters.end() && pos->code < 0x80 && isDigit(char(pos->code)); ++pos)
            exponent += char(pos->code);
        if (open && !next(')'))
            return std::nullopt;
    } else {
        if (next(0x207B))
            exponent = "-";
        else
            next(0x207A);
        for (; pos != characters.end() && superscriptDigit(pos->code) >= 0; ++pos)
            exponent += char('0' + superscriptDigit(pos->code));
    }
    if (pos != characters.end() || exponent.empty() || exponent == "-")
        return std::nullopt;
    // Blanks may stand around the times sign and group the mantissa's thousands; anywhere else
    // they may part two numbers («10^1 2»).
    const std::string trimmed = withoutBlanks(text, false);
    const Characters spaced = charactersOf(trimmed);  // views into `trimmed`
    const auto blank = [](const Character &c) { return isBlank(c.code); };
    auto power = spaced.begin();
    if (const auto sign = std::find_if(spaced.begin(), spaced.end(),
                                       [](const Character &c) { return isTimes(c.code); });
        sign != spaced.end()) {
        if (const std::optional<std::string> doubt = doubtAbout(
                withoutBlanks(textOf(spaced.begin(), sign), false)))
            return NumberAdvice{quoted(text) + " — " + *doubt, {}};
        power = sign + 1;
    } else if (power != spaced.end()
               && (power->code == '+' || power->code == '-' || isMinusLike(power->code))) {
        ++power;
    }
    if (std::any_of(std::find_if_not(power, spaced.end(), blank), spaced.end(), blank))
        return std::nullopt;
    said.push_back("степень десяти записывайте буквой E");
    return proposing(text, said, mantissa + "E" + exponent);
}

// A value ±digits·10^exponent, exactly as a number text writes it.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    std::int64_t exponent = 0;
};

// The exact value of a number text, or nothing when it has more significant digits than 64 bits
// hold.
std::optional<Decimal> decimalOf(std::string_view numberText)
{
    Decimal decimal;
    std::size_t pos = 0;
    if (pos < numberText.size() && (numberText[pos] == '+' || numberText[pos] == '-'))
        decimal.negative = numberText[pos++] == '-';
    std::string significant;
    std::int64_t fractionDigits = 0;
    bool afterComma = false;
    for (; pos < numberText.size() && (isDigit(numberText[pos]) || numberText[pos] == ','); ++pos) {
        if (numberText[pos] == ',') {
            afterComma = true;
            continue;
        }
        if (afterComma)
            ++fractionDigits;
        if (!significant.empty() || numberText[pos] != '0')
            significant += numberText[pos];
    }
    // Beyond a million the exponent no longer matters: the value is out of range or zero anyway.
    constexpr std::int64_t exponentCap = 1'000'000;
    std::int64_t exponent = 0;
    if (pos < numberText.size() && (numberText[pos] == 'e' || numberText[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < numberText.size() && (numberText[pos] == '+' || numberText[pos] == '-'))
            negative = numberText[pos++] == '-';
        for (; pos < numberText.size() && isDigit(numberText[pos]); ++pos)
            exponent = std::min(exponentCap, exponent * 10 + (numberText[pos] - '0'));
        if (negative)
            exponent = -exponent;
    }
    std::int64_t trailingZeros = 0;
    while (!significant.empty() && significant.back() == '0') {
        significant.pop_back();
        ++trailingZeros;
    }
    constexpr std::size_t maxDigits = 19;  // below 2^64
    if (significant.size() > maxDigits)
        return std::nullopt;
    for (char digit : significant)
        decimal.digits = decimal.digits * 10 + std::uint64_t(digit - '0');
    decimal.exponent = exponent - fractionDigits + trailingZeros;
    return decimal;
}

constexpr int shortDigits = 15;  // the significant digits that FloatToStr writes

// a / b when it has a decimal form of at most fifteen significant digits.
std::optional<Decimal> shortQuotient(const Decimal &a, const Decimal &b)
{
    if (a.digits == 0)
        return Decimal{};
    const std::uint64_t common = std::gcd(a.digits, b.digits);
    std::uint64_t numerator = a.digits / common;
    std::uint64_t denominator = b.digits / common;
    int twos = 0;
    int fives = 0;
    for (; denominator % 2 == 0; denominator /= 2)
        ++twos;
    for (; denominator % 5 == 0; denominator /= 5)
        ++fives;
    if (denominator != 1)
        return std::nullopt;
    // numerator / (2^twos · 5^fives) = numerator · 2^(k - twos) · 5^(k - fives) / 10^k
    const int k = std::max(twos, fives);
    for (int i = 0; i < (k - twos) + (k - fives); ++i) {
        if (__builtin_mul_overflow(numerator, i < k - twos ? 2u : 5u, &numerator))
            return std::nullopt;
    }
    std::int64_t exponent = a.exponent - b.exponent - k;
    for (; numerator % 10 == 0; numerator /= 10)
        ++exponent;
    if (std::to_string(numerator).size() > std::size_t(shortDigits))
        return std::nullopt;
    return Decimal{a.negative != b.negative, numerator, exponent};
}

// One side of a fraction: a number text, with the point for the comma forgiven.
std::optional<Decimal> fractionSide(std::string_view side)
{
    std::string text = withoutBlanks(side, false);
    if (pointMayGroupThousands(text))
        return std::nullopt;
    if (const std::string comma = pointAsComma(text); !comma.empty())
        text = comma;
    Extended value = 0;
    if (!TryStrToFloat(text, value))
        return std::nullopt;
    return decimalOf(text);
}

// The two sides of the fraction a text writes: «1/2», «3÷4», «1½», «-⅜»; nothing for a text
// that writes a fraction in another way.
std::optional<std::pair<Decimal, Decimal>> fractionOf(const Characters &characters)
{
    const auto division = std::find_if(characters.begin(), characters.end(),
                                       [](const Character &c) { return isDivision(c.code); });
    if (division != characters.end()) {
        const auto numerator = fractionSide(textOf(characters.begin(), division));
        const auto denominator = fractionSide(textOf(division + 1, characters.end()));
        if (!numerator || !denominator)
            return std::nullopt;
        return std::pair{*numerator, *denominator};
    }
    // A whole number, possibly none at all, and a fraction character: «1½» is one and a half.
    const std::optional<VulgarFraction> fraction = vulgarFraction(characters.back().code);
    const std::string whole = withoutBlanks(textOf(characters.begin(), characters.end() - 1), false);
    const bool negative = !whole.empty() && whole[0] == '-';
    const std::string digits = whole.substr(!whole.empty() && (whole[0] == '-' || whole[0] == '+'));
    if (!fraction || digits.size() > std::size_t(shortDigits)
        || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    const std::uint64_t wholePart = digits.empty() ? 0 : std::stoull(digits);
    return std::pair{Decimal{negative, wholePart * fraction->denominator + fraction->numerator, 0},
                     Decimal{false, fraction->denominator, 0}};
}

// A common fraction: proposed as a decimal only when it has an exact short one.
std::optional<NumberAdvice> fraction(std::string_view text)
{
    std::vector<std::string> said;
    const std::string plain = withPlainSigns(withoutBlanks(text, false), said);
    const Characters characters = charactersOf(plain);
    const bool writesFraction = std::any_of(characters.begin(), characters.end(), [](const Character &c) {
        return isDivision(c.code) || vulgarFraction(c.code);
    });
    if (!writesFraction)
        return std::nullopt;
    const NumberAdvice asDecimals{quoted(text) + " — дробь запишите десятичной, с запятой", {}};
    const auto sides = fractionOf(characters);
    if (!sides)
        return asDecimals;
    if (sides->second.digits == 0)
        return NumberAdvice{quoted(text) + " — на ноль делить нельзя", {}};
    const std::optional<Decimal> quotient = shortQuotient(sides->first, sides->second);
    if (!quotient)
        return asDecimals;
    Extended value = 0;
    const std::string exact = std::string(quotient->negative ? "-" : "") + std::to_string(quotient->digits)
                              + "E" + std::to_string(quotient->exponent);
    if (!TryStrToFloat(exact, value))
        return NumberAdvice{quoted(text) + " — число вне допустимого диапазона", {}};
    // A value that underflows, or is subnormal and so no longer the exact decimal once written
    // with fifteen digits, is not proposed.
    const std::string decimal = FloatToStr(value);
    Extended written = 0;
    if ((quotient->digits != 0 && !std::isnormal(value)) || !TryStrToFloat(decimal, written)
        || written != value)
        return asDecimals;
    return proposing(text, {"дробь запишите десятичной"}, decimal);
}

// What is wrong with the first character that has no place in a number.
std::string misplacedCharacter(std::string_view text, const std::string &trimmed)
{
    for (const Character &c : charactersOf(trimmed)) {
        const std::string shown = "«" + std::string(c.bytes) + "»";
        if (isNumberCharacter(c.code))
            continue;
        if (c.code == '.')
            return quoted(text) + " — точка не входит в число, дробную часть отделяйте запятой";
        if (isBlank(c.code))
            return quoted(text) + " — пробел внутри числа, уберите его";
        if (isInvisible(c.code))
            return quoted(text) + " — в тексте невидимый знак, уберите его";
        if (isMinusLike(c.code))
            return quoted(text) + " — вместо знака " + shown + " наберите минус «-»";
        // Letters and signs carry a meaning: without them the text would be another number.
        if (isLetter(c.code))
            return quoted(text) + " — буква " + shown + " не входит в число";
        return quoted(text) + " — знак " + shown + " не входит в число";
    }
    return {};
}

}  // namespace

std::string QuotedNumberText(std::string_view text)
{
    return quoted(text);
}

// The first rules that apply are the mistakes pupils make most: an empty field, a text that only
// its blanks, signs or decimal point keep from being a number.
NumberAdvice AdviseOnNumberText(std::string_view text)
{
    const std::string trimmed = withoutBlanks(text, false);
    if (trimmed.empty())
        return {quoted(text) + ": поле пустое — введите число", {}};
    for (const auto rule : {repaired, powerOfTen, fraction}) {
        if (std::optional<NumberAdvice> advice = rule(text))
            return *advice;
    }
    if (std::string message = misplacedCharacter(text, trimmed); !message.empty())
        return {message, {}};
    if (std::count(trimmed.begin(), trimmed.end(), ',') > 1)
        return {quoted(text) + " — запятая в числе может быть только одна", {}};
    if (std::none_of(trimmed.begin(), trimmed.end(), isDigit))
        return {quoted(text) + " — в числе нет ни одной цифры", {}};
    return {quoted(text) + " — неверная запись числа, образец: «-2,5» или «1,5E3»", {}};
}
