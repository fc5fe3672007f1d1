// The calculator on its own: key sequences and the state they leave.

#include "pages/calculator/calculator.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/float_store.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/str_to_float.h"
#include "tests/calculator/key_notation.h"
#include "tests/calculator/sequence_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The calculator as a sequence leaves it, with a tally of the errors on the way, so a test can
// look at both the state fields and the key that failed.
struct KeyRun {
    Calculator calc;
    int errors = 0;            // keys ended by a platform error, as the failure display shows them
    int lastFailingKey = -1;   // index of the last such key
    // Starts true and is cleared by an error of another type, so it also holds for a run without
    // errors; read it together with errors.
    bool onlyOverflow = true;  // every error was the platform's overflow
};

// Parses the whole sequence before the first press, so a misspelt key throws std::invalid_argument
// out of here instead of counting as a calculator error. An error from a key does not end the run:
// the keys after it are pressed on the state it left.
KeyRun Press(const std::string &sequence)
{
    KeyRun run;
    const std::vector<CalculatorKey> keys = ParseKeys(sequence);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            run.calc.Press(keys[i]);
        } catch (const Exception &error) {
            ++run.errors;
            run.lastFailingKey = int(i);
            if (!dynamic_cast<const EOverflow *>(&error))
                run.onlyOverflow = false;
        }
    }
    return run;
}

class CalculatorSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CalculatorSequence, ShowsTheDisplayAndIndicatorAfterTheLastKey)
{
    const SequenceCase &c = GetParam();
    const KeyRun run = Press(c.keys);
    EXPECT_EQ(run.calc.display, c.display);
    EXPECT_EQ(run.calc.indicator, c.indicator);
    if (c.raised == Raised::Nothing) {
        EXPECT_EQ(run.errors, 0);
    } else {
        EXPECT_EQ(run.errors, 1);
        EXPECT_TRUE(run.onlyOverflow);
        // The keys are counted by parsing again because the text length is not the key count: 39
        // nines and " [+]" are 43 characters but 40 keys, so the failing index must be 39.
        EXPECT_EQ(run.lastFailingKey, int(ParseKeys(c.keys).size()) - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Entry, CalculatorSequence, ::testing::ValuesIn(EntryCases()));
INSTANTIATE_TEST_SUITE_P(Arithmetic, CalculatorSequence, ::testing::ValuesIn(ArithmeticCases()));
INSTANTIATE_TEST_SUITE_P(Functions, CalculatorSequence, ::testing::ValuesIn(FunctionCases()));
INSTANTIATE_TEST_SUITE_P(MemoryAndUndo, CalculatorSequence, ::testing::ValuesIn(MemoryAndUndoCases()));

TEST(Calculator, StateFieldsHaveTheirTypesOrderAndZeroStart)
{
    static_assert(std::is_same_v<decltype(Calculator::kalk_acc), float>);
    static_assert(std::is_same_v<decltype(Calculator::kalk_redo_acc), float>);
    static_assert(std::is_same_v<decltype(Calculator::kalk_op), std::int32_t>);
    static_assert(std::is_same_v<decltype(Calculator::kalk_comma_typed), std::int32_t>);
    const std::vector<std::size_t> order = {
        offsetof(Calculator, kalk_acc),        offsetof(Calculator, kalk_memory),
        offsetof(Calculator, kalk_undo_value), offsetof(Calculator, kalk_undo_acc),
        offsetof(Calculator, kalk_redo_value), offsetof(Calculator, kalk_redo_acc),
        offsetof(Calculator, kalk_op),         offsetof(Calculator, kalk_typing),
        offsetof(Calculator, kalk_undo_op),    offsetof(Calculator, kalk_undo_typing),
        offsetof(Calculator, kalk_redo_op),    offsetof(Calculator, kalk_redo_typing),
        offsetof(Calculator, kalk_undone),     offsetof(Calculator, kalk_error),
        offsetof(Calculator, kalk_fraction),   offsetof(Calculator, kalk_comma_typed),
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "field " << i;

    // The initial "0" stands with the entry flag at 0, so the first digit replaces it; a typed 0
    // sets the flag, and a 7 after it gives "07".
    const Calculator c;
    EXPECT_EQ(c.display, "0");
    EXPECT_EQ(c.indicator, "");
    for (float f :
         {c.kalk_acc, c.kalk_memory, c.kalk_undo_value, c.kalk_undo_acc, c.kalk_redo_value, c.kalk_redo_acc})
        EXPECT_EQ(f, 0.0f);
    for (std::int32_t i :
         {c.kalk_op, c.kalk_typing, c.kalk_undo_op, c.kalk_undo_typing, c.kalk_redo_op, c.kalk_redo_typing,
          c.kalk_undone, c.kalk_error, c.kalk_fraction, c.kalk_comma_typed})
        EXPECT_EQ(i, 0);
}

// The recorded flag decides what a digit does after undo: [+] saves it as 1, so 12 [+] [undo] 3
// continues to 123, while [-] saves 0 and the same keys give 3.
TEST(Calculator, OperationKeysRecordTheEntryFlagBeforeOrAfterClearingIt)
{
    const KeyRun plus = Press("12 [+]");
    EXPECT_EQ(plus.calc.kalk_undo_typing, 1);
    EXPECT_EQ(plus.calc.kalk_typing, 0);
    EXPECT_EQ(plus.calc.kalk_op, Calculator::OpAdd);
    EXPECT_EQ(plus.calc.kalk_acc, 12.0f);
    for (const char *key : {"[-]", "[*]", "[/]"}) {
        const KeyRun run = Press(std::string("12 ") + key);
        EXPECT_EQ(run.calc.kalk_undo_typing, 0) << key;
        EXPECT_EQ(run.calc.kalk_typing, 0) << key;
    }
    // "=" with nothing pending clears the entry flag and records nothing.
    const KeyRun equals = Press("1 [+] 2 [=] 34 [=]");
    EXPECT_EQ(equals.calc.kalk_typing, 0);
    // The 3 comes from typing the 4 of 34, which recorded the display before it; had the last [=]
    // recorded, the value would be 34.
    EXPECT_EQ(equals.calc.kalk_undo_value, 3.0f);
    EXPECT_EQ(equals.calc.display, "34");
}

TEST(Calculator, DivisionByZeroDropsTheOperationAndLocks)
{
    KeyRun run = Press("5 [/] 0 [=]");
    EXPECT_EQ(run.calc.kalk_error, 1);
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpNone);
    EXPECT_EQ(run.calc.kalk_acc, 0.0f);
    EXPECT_EQ(run.calc.kalk_typing, 0);

    // Undo after the digit that ended the error returns to the division pending on 5.
    run = Press("5 [/] 0 [=] 7 [undo]");
    // The "0" is the divisor as [=] recorded it before dividing; the 7 made no record of its own.
    // With 5 and the division back, typing 2 and [=] gives 2,5.
    EXPECT_EQ(run.calc.display, "0");
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpDivide);
    EXPECT_EQ(run.calc.kalk_acc, 5.0f);
    EXPECT_EQ(run.calc.kalk_error, 0);
}

TEST(Calculator, OverflowEndsTheKeyAtItsStoreAndKeepsEarlierSteps)
{
    // The third [*]: the snapshot is recorded and the entry flag cleared, the rest stays.
    KeyRun run = Press("10000000000 [*] [*] [*]");
    // The first [*] stores 1E10, the second computes 1E20, and the third would need 1E40, above
    // the single-precision limit of about 3,4E38.
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpMultiply);
    EXPECT_EQ(run.calc.kalk_acc, 1e20f);
    EXPECT_EQ(run.calc.kalk_undo_value, 1e20f);
    EXPECT_EQ(run.calc.kalk_typing, 0);
    // The multiplication is still pending: [CE] drops it, a new number works again.
    run.calc.Press(CalculatorKey::Clear);
    run.calc.Press(CalculatorKey::Digit4);
    // The digit replaces the "0" of [CE] because the failed [*] had already cleared the entry
    // flag. [CE] leaves that flag as it is, so right after typed digits the result would be "04".
    EXPECT_EQ(run.calc.display, "4");

    // The fortieth 9 is not appended and the undo record keeps the 38 nines before the 39th.
    run = Press(Repeat("9", 40));
    EXPECT_EQ(run.calc.kalk_typing, 1);
    // The expected value is rounded from the text to single precision, since the record is a float
    // and 38 nines have no exact one.
    EXPECT_EQ(run.calc.kalk_undo_value, StoreSingle(StrToFloat(nines38)));

    // A function result too large for single precision leaves display, accumulator and state.
    run = Press("2 [+] " + tiny40 + " [ctg]");
    // The cotangent of 1E-40 is about 1E40, too large to store, though the argument itself still
    // fits as a subnormal single.
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpAdd);
    EXPECT_EQ(run.calc.kalk_acc, 2.0f);
    EXPECT_EQ(run.calc.kalk_typing, 1);
}

TEST(Calculator, FunctionsUseTheSinglePrecisionArgumentAndDropThePendingOperation)
{
    const KeyRun run = Press("5 [+] 0,1 [sin]");
    EXPECT_EQ(run.calc.kalk_undo_value, 0.1f);
    // The sine is taken in double from the already rounded 0.1f and rounded once at the end;
    // starting from the double 0.1 would end on the neighbouring float.
    EXPECT_EQ(run.calc.kalk_acc, float(std::sin(double(0.1f))));
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpNone);
    EXPECT_EQ(run.calc.kalk_typing, 0);
}

TEST(Calculator, UndoAndRedoTurnsAlternateWhateverComesBetween)
{
    // Undo, other keys, then the redo turn brings back the state before the first undo.
    KeyRun run = Press("5 [+] 3 [undo] 9 [*] [undo]");
    // This press is a redo turn despite the 9 and [*] since the undo: the state from before the
    // first undo returns, and the 14 those keys produced is dropped.
    EXPECT_EQ(run.calc.display, "3");
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpAdd);
    EXPECT_EQ(run.calc.kalk_acc, 5.0f);
    EXPECT_EQ(run.calc.kalk_typing, 1);
    EXPECT_EQ(run.calc.kalk_undone, 0);
    // The third press is an undo turn again, with the record the [*] left: 9 typed as the second
    // operand of the addition, the entry flag already cleared.
    run.calc.Press(CalculatorKey::Undo);
    EXPECT_EQ(run.calc.display, "9");
    EXPECT_EQ(run.calc.kalk_op, Calculator::OpAdd);
    EXPECT_EQ(run.calc.kalk_acc, 5.0f);
    EXPECT_EQ(run.calc.kalk_typing, 0);
}

TEST(Calculator, CommaTestRecordsWhetherTheDisplayHasAFraction)
{
    EXPECT_EQ(Press("2,5 [,]").calc.kalk_fraction, 1);
    EXPECT_EQ(Press("1,5 [+/-] [,]").calc.kalk_fraction, 1);
    EXPECT_EQ(Press("4 [+/-] [,]").calc.kalk_fraction, 0);
    EXPECT_EQ(Press("1000000000000000 [+/-] [,]").calc.kalk_fraction, 0);
    EXPECT_EQ(Press("5 [,]").calc.kalk_comma_typed, 1);
    // The digit after the comma clears the flag. [+/-] does not, which is why 5 [,] [+/-] [,]
    // stays at "-5", while a 3 before the last comma gives "-53,".
    EXPECT_EQ(Press("5 [,] 1").calc.kalk_comma_typed, 0);
}

// Random key sequences: no key misbehaves, the display is always a number text or an error text,
// and the error lock is set exactly while an error text stands.
TEST(Calculator, RandomKeySequencesKeepTheDisplayConsistent)
{
    const std::vector<std::string> errorTexts = {std::string(DivisionByZeroText),
                                                 std::string(NegativeRootText), std::string(ZeroCosineText),
                                                 std::string(ZeroSineText)};
    const auto isErrorText = [&](const std::string &text) {
        return std::find(errorTexts.begin(), errorTexts.end(), text) != errorTexts.end();
    };
    const auto isFlag = [](std::int32_t v) { return v == 0 || v == 1; };

    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> anyKey(0, CalculatorKeyCount - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    // Extra weight on digits builds long numbers, which help to reach the overflow; the other draw
    // can give digits as well.
    std::bernoulli_distribution typeDigit(0.45);
    int overflows = 0;
    int errorStates = 0;
    for (int sequence = 0; sequence < 400; ++sequence) {
        Calculator calc;
        std::string keys;
        for (int step = 0; step < 150; ++step) {
            const CalculatorKey key = typeDigit(random) ? CalculatorKey(digit(random))
                                                        : CalculatorKey(anyKey(random));
            // Added before the press so that a failure message ends with the key that caused it.
            // These are control names such as [kalk_plus]; ParseKeys takes captions and would
            // reject them.
            keys += "[" + std::string(ControlOf(key)) + "] ";
            const std::string displayBefore = calc.display;
            const std::string indicatorBefore = calc.indicator;
            try {
                calc.Press(key);
            } catch (const EOverflow &) {
                ++overflows;
                ASSERT_EQ(calc.display, displayBefore) << keys;
                ASSERT_EQ(calc.indicator, indicatorBefore) << keys;
            } catch (const Exception &error) {
                FAIL() << error.what() << " after " << keys;
            }
            Extended value = 0;
            if (calc.kalk_error == 1) {
                ASSERT_TRUE(isErrorText(calc.display)) << calc.display << " after " << keys;
            } else {
                // The wide type matters: 39 nines may stand in the display although they do not
                // fit single precision.
                ASSERT_TRUE(TryStrToFloat(calc.display, value)) << calc.display << " after " << keys;
            }
            ASSERT_EQ(calc.kalk_error == 1, isErrorText(calc.display)) << keys;
            ASSERT_TRUE(calc.indicator.empty() || calc.indicator == "M") << keys;
            ASSERT_TRUE(calc.kalk_op >= Calculator::OpNone && calc.kalk_op <= Calculator::OpMultiply) << keys;
            ASSERT_TRUE(isFlag(calc.kalk_typing) && isFlag(calc.kalk_undone) && isFlag(calc.kalk_error)
                        && isFlag(calc.kalk_fraction) && isFlag(calc.kalk_comma_typed)
                        && isFlag(calc.kalk_undo_typing) && isFlag(calc.kalk_redo_typing))
                << keys;
            if (calc.kalk_error == 1) {
                // Counts presses that end with the lock set, so one error held through five
                // ignored keys adds six.
                ++errorStates;
                ASSERT_TRUE(calc.kalk_op == Calculator::OpNone && calc.kalk_typing == 0) << keys;
            }
        }
    }
    // The sequences reach the overflow and error paths too.
    EXPECT_GT(overflows, 0);
    EXPECT_GT(errorStates, 0);
}

}  // namespace
