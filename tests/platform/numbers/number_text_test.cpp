/*
 * Pins down both directions between numbers and their text with a decimal comma: reading with
 * StrToFloat and TryStrToFloat, writing with FloatToStr, FloatToStrF and IntToStr. Refused texts
 * are checked by the Russian message of the EConvertError, and the same message and its proposed
 * correction are also asked directly from AdviseOnNumberText. Proposals are fed back to the
 * reader, so advice and grammar cannot drift apart. The last tests join both directions: a finite
 * value is written, read and written again, and the two texts must agree.
 */
#include "platform/numbers/errors.h"
#include "platform/numbers/number_advice.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/str_to_float.h"
#include "tests/support/number_advice_cases.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace {

struct Accepted {
    const char *text;
    Extended value;
};

TEST(StrToFloat, ReadsEveryFormOfTheGrammar)
{
    // The last rows reach the edges: 1e-4940 is below the smallest normal Extended and is kept as
    // a subnormal, while 1e-5000 is too small even for that and reads as 0 instead of being
    // refused.
    const Accepted cases[] = {
        {"5", 5},          {"05", 5},
        {"5,", 5},         {",5", 0.5L},
        {"-0,25", -0.25L}, {"+3", 3},
        {"-0", -0.0L},     {"1E3", 1000},
        {"1e-3", 1e-3L},   {"1,5E+2", 150},
        {"-,5e1", -5},     {"007,500", 7.5L},
        {"0,1", 0.1L},     {"1e-4940", 1e-4940L},
        {"1e-5000", 0},    {"123456789012345678901234567890", 123456789012345678901234567890.0L},
    };
    for (const Accepted &c : cases) {
        SCOPED_TRACE(c.text);
        const Extended value = StrToFloat(c.text);
        EXPECT_EQ(value, c.value);
        // Needed beside the comparison of values, since -0 and 0 compare equal: only the sign bit
        // shows that "-0" was read as a negative zero.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

TEST(StrToFloat, IsCorrectlyRoundedToTheExtendedFormat)
{
    // Halfway between 1 and the next Extended (2^-64): ties go to the even neighbour, 1.
    EXPECT_EQ(StrToFloat("1,00000000000000000005421010862427522170037264004349708557128906250"), 1.0L);
    // A hair above the halfway point rounds up.
    EXPECT_EQ(StrToFloat("1,000000000000000000054210108624275221700372640043497085571289062501"),
              std::nextafter(1.0L, 2.0L));
    EXPECT_EQ(StrToFloat("1,18973149535723176502e4932"), LDBL_MAX);
}

TEST(StrToFloat, RefusesWhatIsNotANumberTextAndNamesIt)
{
    // Some of these would pass a C-style reader: a leading space, a decimal point, hexadecimal,
    // inf and nan. Here the whole text must fit the grammar, with nothing before or after it.
    const char *refused[] = {"",    " 5",  "5 ",    "5.0",   ",",   "-",    "+",     "E5",
                             "1E",  "1E+", "1,2,3", "1e5,5", "abc", "0x10", "inf",   "nan",
                             "--5", "1e",  "5,,",   "1 000", "١",   "5\n",  "1e5e5", "1,5e1,"};
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &error) {
            EXPECT_NE(error.Message().find(std::string("«") + text + "»"), std::string::npos)
                << error.Message();
        }
    }
    // The explicit length 2 makes the NUL part of the text; passed as a plain C string it would
    // end before the NUL and be the valid "5".
    EXPECT_THROW(StrToFloat(std::string("5\0", 2)), EConvertError);
}

// What the refusal says for the mistakes pupils make: the text as typed, what is wrong and, where
// one text fixes it, that text.
TEST(StrToFloat, SaysWhatIsWrongAndWhatToType)
{
    using namespace std::string_view_literals;
    // The text is a string_view so that the row with a NUL inside keeps its full length. Literals
    // are split after an escape where the next character is a digit: "\xC2\xA0" directly followed
    // by 7 would be read as one longer hexadecimal escape.
    const struct {
        std::string_view text;
        const char *message;
    } cases[] = {
        {"2.5", "«2.5» — дробную часть отделяйте запятой: «2,5»"},
        {"-.5e3", "«-.5e3» — дробную часть отделяйте запятой: «-,5e3»"},
        {"5.", "«5.» — дробную часть отделяйте запятой: «5,»"},
        {"", "«»: поле пустое — введите число"},
        {"   ", "«   »: поле пустое — введите число"},
        {"\t\n", "«\t\n»: поле пустое — введите число"},
        {" 5", "« 5» — уберите пробелы вокруг числа: «5»"},
        {"-2,5 ", "«-2,5 » — уберите пробелы вокруг числа: «-2,5»"},
        {"\xC2\xA0"
         "7",
         "«\xC2\xA0"
         "7» — уберите пробелы вокруг числа: «7»"},
        {"1 000", "«1 000» — уберите пробелы: «1000»"},
        {"1\xE2\x80\xAF"
         "000,5",
         "«1\xE2\x80\xAF"
         "000,5» — уберите пробелы: «1000,5»"},
        {" 2.5", "« 2.5» — уберите пробелы вокруг числа, дробную часть отделяйте запятой: «2,5»"},
        {"1 000.5",
         "«1 000.5» — пробел внутри числа: наберите число без пробелов, дробную часть отделяйте запятой"},
        {"1.2.3", "«1.2.3» — точка не входит в число, дробную часть отделяйте запятой"},
        {"1.000,5", "«1.000,5» — точка не входит в число, дробную часть отделяйте запятой"},
        {"12a", "«12a» — буква «a» не входит в число"},
        {"abc", "«abc» — буква «a» не входит в число"},
        {"0x10", "«0x10» — буква «x» не входит в число"},
        {"2ю5", "«2ю5» — буква «ю» не входит в число"},
        {" 3х ", "« 3х » — буква «х» не входит в число"},
        {"5%", "«5%» — знак «%» не входит в число"},
        {"−5", "«−5» — вместо знака «−» наберите минус «-»: «-5»"},
        {"1/2", "«1/2» — дробь запишите десятичной: «0,5»"},
        {"١", "«١» — знак «١» не входит в число"},
        {"1 2x", "«1 2x» — пробел внутри числа, уберите его"},
        {"5\x01", "«5\x01» — в тексте невидимый знак, уберите его"},
        {"5\xFF", "«5\xFF» — в тексте невидимый знак, уберите его"},
        {"5\0"
         "1"sv,
         "«5␀1» — в тексте невидимый знак, уберите его"},                 // the message goes on after NUL
        {"5\u200B", "«5\u200B» — в тексте невидимый знак, уберите его"},  // a zero-width space
        {"1,2,3", "«1,2,3» — запятая в числе может быть только одна"},
        {"5,,", "«5,,» — запятая в числе может быть только одна"},
        {"-", "«-» — в числе нет ни одной цифры"},
        {",", "«,» — в числе нет ни одной цифры"},
        {"+,e", "«+,e» — в числе нет ни одной цифры"},
        {"1E", "«1E» — неверная запись числа, образец: «-2,5» или «1,5E3»"},
        {"--5", "«--5» — неверная запись числа, образец: «-2,5» или «1,5E3»"},
        {"5-3", "«5-3» — неверная запись числа, образец: «-2,5» или «1,5E3»"},
        {"E5", "«E5» — неверная запись числа, образец: «-2,5» или «1,5E3»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(StrToFloat, SuggestsOnlyTextsItAccepts)
{
    // Each of these mistakes has one evident correction, so its message must end with a quoted
    // text to type.
    const char *mistakes[] = {"2.5", " 5", "1 000", " 2.5", "1 000,5", "-.5e3", "5."};
    for (const char *text : mistakes) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &error) {
            const std::string message = error.Message();
            // The message quotes the typed text first and the correction last, hence the search
            // from the end: from «2.5» … «2,5» it takes 2,5. If there were no correction, the
            // typed text itself would be taken and then fail below, because the reader refuses it.
            const std::size_t open = message.rfind("«");
            const std::size_t close = message.rfind("»");
            ASSERT_LT(open, close);
            // The opening quotation mark takes two bytes in UTF-8, so the suggestion starts at
            // open + 2 and its length is shorter by the same two.
            const std::string suggestion = message.substr(open + 2, close - open - 2);
            Extended value = 0;
            EXPECT_TRUE(TryStrToFloat(suggestion, value)) << suggestion;
        }
    }
}

// A message proposes a text only when that text has the value the user meant.
TEST(StrToFloat, ProposesOnlyTheNumberMeant)
{
    for (const AdviceCase &c : adviceCases) {
        SCOPED_TRACE(c.text);
        std::string message;
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << "accepted";
            continue;
        } catch (const EConvertError &error) {
            message = error.Message();
        }
        EXPECT_EQ(message, c.message);
        const NumberAdvice advice = AdviseOnNumberText(c.text);
        // The exception and the advice function must give the same wording, whichever of them a
        // caller uses.
        EXPECT_EQ(advice.message, message);
        const std::vector<std::string> proposals = ProposalsIn(message);
        // Without a single value that the user can have meant, the message may not quote any text
        // as a proposal, and the separate proposal field stays empty.
        if (!c.meant) {
            EXPECT_EQ(proposals, std::vector<std::string>());
            EXPECT_EQ(advice.proposal, "");
            continue;
        }
        // This must stop the test on failure, because proposals[0] is read next.
        ASSERT_EQ(proposals.size(), 1u) << message;
        EXPECT_EQ(advice.proposal, proposals[0]);
        Extended value = 0;
        EXPECT_TRUE(TryStrToFloat(proposals[0], value)) << proposals[0];
        // Being readable is not enough: a correction that parses but changes the number would
        // mislead more than none.
        EXPECT_EQ(value, *c.meant) << proposals[0];
    }
}

// Signs, letters and fraction marks carry a meaning: without them the text is another number, so
// no message asks to remove them, wherever they stand; what a message proposes instead is a number.
TEST(StrToFloat, NeverAsksToRemoveACharacterThatCarriesMeaning)
{
    const char *meaningful[] = {"−", "–", "—", "‒", "﹣", "－", "е", "Е", "/", "÷", ":", "⁄",
                                "∕", "½", "¼", "¾", "⅓",  "⅞",  "↉", "^", "·", "×", "*", "⋅",
                                "%", "a", "x", "ю", "١",  "²",  "⁻", "$", "'", "("};
    // Each sign is put between each pair, 34 × 10 = 340 texts. The pairs place it at the start, at
    // the end, between digits, alone, after a minus or an exponent letter, and inside a power of
    // ten or a fraction.
    const char *around[][2] = {{"", "5"},   {"5", ""},  {"1", "2"},  {"1,5", "3"},  {"", ""},
                               {"10", "3"}, {"-", "1"}, {"2e", "3"}, {"3·10", "5"}, {"1", "/2"}};
    for (const char *sign : meaningful) {
        for (const auto &[before, after] : around) {
            const std::string text = std::string(before) + sign + after;
            SCOPED_TRACE(text);
            Extended value = 0;
            // A text that reads as a number gets no refusal, so there is no advice to judge.
            if (TryStrToFloat(text, value))
                continue;
            const NumberAdvice advice = AdviseOnNumberText(text);
            // The searched word is the "remove" of the messages, as in the advice on spaces.
            EXPECT_EQ(advice.message.find("уберите"), std::string::npos) << advice.message;
            if (!advice.proposal.empty()) {
                EXPECT_TRUE(TryStrToFloat(advice.proposal, value)) << advice.message;
            }
        }
    }
}

TEST(StrToFloat, RefusesValuesBeyondTheExtendedRange)
{
    // The largest Extended is about 1,19E4932, so the second text is only just too large. The
    // third has an exponent that does not fit in 64 bits either, and must be refused rather than
    // wrap round to a small one.
    EXPECT_THROW(StrToFloat("1e5000"), EConvertError);
    EXPECT_THROW(StrToFloat("-1,2e4932"), EConvertError);
    EXPECT_THROW(StrToFloat("1e99999999999999999999"), EConvertError);
    // With zero digits the exponent has no effect, so its size alone must not cause a refusal.
    EXPECT_EQ(StrToFloat("0e99999999999999999999"), 0);
}

TEST(StrToFloat, ShortensALongTextInItsMessage)
{
    const std::string text(500, 'x');
    try {
        StrToFloat(text);
        FAIL();
    } catch (const EConvertError &error) {
        // The limit is in bytes and far below the 500 typed, so the message can only quote a part
        // of the text.
        EXPECT_LT(error.Message().size(), 120u);
    }
}

struct Written {
    Extended value;
    const char *text;
};

TEST(FloatToStr, WritesFifteenSignificantDigitsInTheGeneralFormat)
{
    // Two borders decide the form. A value needing more than 15 integer digits after rounding gets
    // an exponent: 999999999999999,5 becomes 1E15. Small values stay positional down to 0,00001,
    // and 0,000001 becomes 1E-6. Rounding comes before this choice, which is why
    // 0,0000099999999999999999 is still written as 0,00001.
    const Written cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1, "1"},
        {-1.5L, "-1,5"},
        {0.1, "0,1"},  // the double nearest to 0.1, rounded to 15 digits
        {0.1f, "0,100000001490116"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {100, "100"},
        {123456.789L, "123456,789"},
        {999999999999999, "999999999999999"},
        {999999999999999.5L, "1E15"},  // rounds up to 16 integer digits
        {1e15L, "1E15"},
        {1234567890123456789.0L, "1,23456789012346E18"},
        {0.00001L, "0,00001"},
        {0.000012345L, "0,000012345"},
        {0.0000099999999999999999L, "0,00001"},  // rounds up into positional form
        {0.000001L, "1E-6"},
        {1.5e-7L, "1,5E-7"},
        {1e100L, "1E100"},
        {-1e-100L, "-1E-100"},
        {16777217.0f, "16777216"},
        {2988.333251953125L, "2988,33325195313"},  // an exact tie rounds away from zero
        {-2988.333251953125L, "-2988,33325195313"},
        {0.5L, "0,5"},
        {1.00000000000000049L, "1"},
        {LDBL_MAX, "1,18973149535723E4932"},
        {std::numeric_limits<Extended>::denorm_min(), "3,64519953188247E-4951"},
        {std::ldexp(-1.0L, 64), "-1,84467440737096E19"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
        {NAN, "NAN"},
    };
    for (const Written &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
}

TEST(FloatToStr, TiesAreJudgedOnTheExactBinaryValue)
{
    // 2988,333251953125 is exactly a tie at the 15th digit; its Extended neighbours are not.
    const Extended tie = 2988.333251953125L;
    // Fifteen digits end at …19531 and one more digit, with exactly 5 left over at the tie. The
    // neighbour below has slightly less left over and rounds down to 2; a writer that first
    // rounded to a few more digits would see a tie here and give 3.
    EXPECT_EQ(FloatToStr(std::nextafter(tie, 0.0L)), "2988,33325195312");
    EXPECT_EQ(FloatToStr(tie), "2988,33325195313");
    EXPECT_EQ(FloatToStr(std::nextafter(tie, 1e9L)), "2988,33325195313");
    EXPECT_EQ(FloatToStrF(0.5L, TFloatFormat::ffGeneral, 1, 0), "0,5");
    // Half to even would give 2 here; ties go away from zero.
    EXPECT_EQ(FloatToStrF(2.5L, TFloatFormat::ffGeneral, 1, 0), "3");
    // Rounds to -10, whose two integer digits exceed the precision of 1, so the exponent form is
    // used.
    EXPECT_EQ(FloatToStrF(-9.5L, TFloatFormat::ffGeneral, 1, 0), "-1E1");
}

TEST(FloatToStrF, UsesPrecisionAndExponentDigits)
{
    // The precision counts significant digits, and digits is the least number of exponent digits:
    // 12345 at precision 4 is a tie that rounds to 1,235, and its exponent is 4 or 04. At
    // precision 5 all integer digits fit and no exponent is written. 999,9 at precision 3 rounds
    // to 1000, one digit too many, hence 1E3.
    const struct {
        Extended value;
        int precision;
        int digits;
        const char *text;
    } cases[] = {
        {10, 4, 1, "10"},
        {-7.5L, 4, 1, "-7,5"},
        {2.5L, 4, 1, "2,5"},
        {12345, 4, 1, "1,235E4"},
        {12345, 4, 2, "1,235E04"},
        {12345, 5, 2, "12345"},
        {0.0000015L, 4, 2, "1,5E-06"},
        {0.0000015L, 4, 9, "1,5E-0006"},            // digits clamped to 4
        {123.456L, 0, 0, "1E2"},                    // precision clamped to 1
        {1.0L / 3, 99, 0, "0,333333333333333333"},  // precision clamped to 18
        {0, 4, 1, "0"},
        {9.99999L, 3, 1, "10"},
        {999.9L, 3, 1, "1E3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStrF(c.value, TFloatFormat::ffGeneral, c.precision, c.digits), c.text);
    }
}

TEST(IntToStr, WritesDecimalDigits)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(12), "12");
    EXPECT_EQ(IntToStr(-1), "-1");
    // The lowest value has no positive counterpart in 32 bits, so code that negates first and then
    // writes digits would fail here.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// Every text FloatToStr writes reads back to the same 15-digit value.
void expectRoundTrip(Extended value)
{
    // Infinities and NaN are written as words, not digits, so they have no 15-digit value to
    // compare.
    if (!std::isfinite(value))
        return;
    const std::string text = FloatToStr(value);
    Extended back = 0;
    ASSERT_TRUE(TryStrToFloat(text, back)) << text;
    // The texts are compared, not the values, as 15 digits do not hold a whole Extended: a third
    // is written as 0,333333333333333 and reads back as a slightly different number, but one with
    // the same text.
    ASSERT_EQ(FloatToStr(back), text);
}

TEST(NumberText, RoundTripsRandomBitPatternsOfEveryMagnitude)
{
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t mantissa = random();
        const std::uint16_t signAndExponent = std::uint16_t(random());
        // An Extended here is the 80-bit x87 format: eight bytes of mantissa, then two with the
        // sign and the 15-bit exponent. The remaining bytes of the object are padding and stay
        // zero.
        unsigned char bytes[sizeof(Extended)] = {};
        std::memcpy(bytes, &mantissa, 8);
        std::memcpy(bytes + 8, &signAndExponent, 2);
        Extended value;
        std::memcpy(&value, bytes, sizeof value);
        expectRoundTrip(value);
    }
}

TEST(NumberText, RoundTripsSubnormalsSinglesDoublesAndPowersOfTen)
{
    std::mt19937 random(7);
    // Three times the smallest subnormal, doubled at each step: up to shift 61 the values are
    // subnormal, and from 62 on they are normal, so the loop crosses the border between the two.
    for (int shift = 0; shift < 64; ++shift)
        expectRoundTrip(std::numeric_limits<Extended>::denorm_min() * std::ldexp(1.0L, shift) * 3);
    for (int i = 0; i < 5000; ++i) {
        std::uint32_t bits = random();
        float single;
        std::memcpy(&single, &bits, 4);
        expectRoundTrip(single);
        // The generator yields 32 bits at a time, so a double takes two draws. Patterns that
        // happen to be infinite or NaN are skipped by the helper.
        std::uint64_t wide = (std::uint64_t(random()) << 32) | random();
        double dbl;
        std::memcpy(&dbl, &wide, 8);
        expectRoundTrip(dbl);
    }
    // Both ends stay within range: 1e-4950 is still above the smallest subnormal, and 1e4931 below
    // the largest value. Next to a power of ten the number of digits changes, so the neighbours on
    // both sides are tried too.
    for (int e = -4950; e <= 4931; e += 7) {
        const Extended power = StrToFloat("1e" + std::to_string(e));
        expectRoundTrip(power);
        expectRoundTrip(std::nextafter(power, 0.0L));
        expectRoundTrip(std::nextafter(power, LDBL_MAX));
    }
}

}  // namespace
