#include "pages/calculator/calculator.h"

#include "platform/numbers/errors.h"
#include "platform/numbers/float_store.h"
#include "platform/numbers/str_to_float.h"

#include <cmath>

// The display value: the display text read at extended precision. The display holds a number text
// whenever this is called, since the error lock keeps every converting key off an error text.
Extended Calculator::DisplayValue() const
{
    return StrToFloat(display);
}

// Whether the display value can be recorded in the single-precision undo record.
bool Calculator::DisplayFitsSingle() const
{
    Extended value = 0;
    if (!TryStrToFloat(display, value))
        return false;
    try {
        (void)StoreSingle(value);
        return true;
    } catch (const EMathError &) {
        return false;
    }
}

// The undo snapshot. The display value is stored first: when it does not fit, the overflow ends the
// key here and the record keeps its former content.
void Calculator::RecordUndo()
{
    const float value = StoreSingle(DisplayValue());
    kalk_undo_value = value;
    kalk_undo_acc = kalk_acc;
    kalk_undo_op = kalk_op;
    kalk_undo_typing = kalk_typing;
}

void Calculator::SetError(std::string_view text)
{
    display = std::string(text);
    kalk_error = 1;
}

void Calculator::Digit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    // While an error text stands it is neither recorded nor converted: the digit replaces it.
    if (kalk_error == 0)
        RecordUndo();
    kalk_error = 0;
    if (kalk_typing == 0)
        display.clear();
    display += char('0' + digit);
    kalk_typing = 1;
    kalk_comma_typed = 0;
}

void Calculator::Comma()
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    const double v = StoreDouble(DisplayValue());
    kalk_fraction = v != std::floor(v) ? 1 : 0;
    // A text in exponent form takes no comma: "1E15," would no longer be a number.
    const bool exponentForm = display.find_first_of("Ee") != std::string::npos;
    if (kalk_fraction == 0 && kalk_comma_typed == 0 && display.find(',') == std::string::npos
        && !exponentForm) {
        kalk_comma_typed = 1;
        display += ',';
    }
}

void Calculator::Sign()
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    // At extended precision: the typed value is normalised, not rounded to single precision.
    display = FloatToStr(DisplayValue() * Extended(-1));
}

void Calculator::Clear()
{
    // A display value too large for the undo record is cleared without a snapshot, so that "CE"
    // is always a way out of it.
    if (kalk_error == 0 && DisplayFitsSingle())
        RecordUndo();
    display = "0";
    kalk_acc = 0;
    kalk_op = OpNone;
    kalk_error = 0;
}

// Applies the pending operation to kalk_acc and the display value and shows the result. Returns
// false when the key ends here with the division-by-zero message.
bool Calculator::CompletePending()
{
    const Extended x = DisplayValue();
    if (kalk_op == OpDivide && kalk_undo_value == 0) {
        kalk_acc = 0;
        kalk_op = OpNone;
        SetError(DivisionByZeroText);
        return false;
    }
    const Extended a = kalk_acc;
    Extended result = x;
    switch (kalk_op) {
    case OpAdd: result = x + a; break;
    case OpSubtract: result = a - x; break;
    case OpDivide:
        result = a / x;  // x is not zero: its single-precision rounding is not
        break;
    case OpMultiply: result = x * a; break;
    default: break;
    }
    kalk_acc = StoreSingle(result);
    display = FloatToStr(kalk_acc);
    kalk_acc = 0;
    kalk_op = OpNone;
    return true;
}

void Calculator::Operation(std::int32_t code)
{
    if (kalk_error == 1)
        return;
    // "+" records the entry flag as it was, the other three record it cleared.
    if (code != OpAdd)
        kalk_typing = 0;
    RecordUndo();
    if (code == OpAdd)
        kalk_typing = 0;
    if (kalk_op != OpNone && !CompletePending())
        return;
    kalk_acc = StoreSingle(DisplayValue());
    kalk_op = code;
}

void Calculator::Equals()
{
    if (kalk_error == 1)
        return;
    kalk_typing = 0;
    if (kalk_op == OpNone)
        return;
    RecordUndo();
    CompletePending();
}

void Calculator::ApplyFunction(Function function)
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    const double v = kalk_undo_value;
    switch (function) {
    case Function::Sqrt:
        if (v < 0)
            SetError(NegativeRootText);
        else
            kalk_acc = StoreSingle(std::sqrt(v));
        break;
    case Function::Sin: kalk_acc = StoreSingle(std::sin(v)); break;
    case Function::Cos: kalk_acc = StoreSingle(std::cos(v)); break;
    case Function::Tg:
        if (std::cos(v) == 0)
            SetError(ZeroCosineText);
        else
            kalk_acc = StoreSingle(std::tan(v));
        break;
    case Function::Ctg:
        if (std::sin(v) == 0)
            SetError(ZeroSineText);
        else
            kalk_acc = StoreSingle(Extended(1) / Extended(std::tan(v)));
        break;
    }
    if (kalk_error == 0)
        display = FloatToStr(kalk_acc);
    kalk_typing = 0;
    kalk_op = OpNone;
}

void Calculator::Sqrt()
{
    ApplyFunction(Function::Sqrt);
}
void Calculator::Sin()
{
    ApplyFunction(Function::Sin);
}
void Calculator::Cos()
{
    ApplyFunction(Function::Cos);
}
void Calculator::Tg()
{
    ApplyFunction(Function::Tg);
}
void Calculator::Ctg()
{
    ApplyFunction(Function::Ctg);
}

void Calculator::MemPlus()
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    indicator = "M";
    kalk_memory = StoreSingle(DisplayValue());  // replaces the memory's content
}

void Calculator::MemMinus()
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    indicator.clear();
    kalk_memory = 0;
}

void Calculator::MemRecall()
{
    if (kalk_error == 1)
        return;
    RecordUndo();
    // A stored zero is never recalled.
    if (kalk_memory != 0)
        display = FloatToStr(kalk_memory);
}

void Calculator::MemClear()
{
    MemMinus();
}

void Calculator::Undo()
{
    if (kalk_error == 1)
        return;
    if (kalk_undone == 0) {
        const float value = StoreSingle(DisplayValue());
        kalk_redo_value = value;
        kalk_redo_acc = kalk_acc;
        kalk_redo_op = kalk_op;
        kalk_redo_typing = kalk_typing;
        display = FloatToStr(kalk_undo_value);
        kalk_acc = kalk_undo_acc;
        kalk_op = kalk_undo_op;
        kalk_typing = kalk_undo_typing;
        kalk_undone = 1;
    } else {
        display = FloatToStr(kalk_redo_value);
        kalk_acc = kalk_redo_acc;
        kalk_op = kalk_redo_op;
        kalk_typing = kalk_redo_typing;
        kalk_undone = 0;
    }
}

void Calculator::Press(CalculatorKey key)
{
    switch (key) {
    case CalculatorKey::Digit0:
    case CalculatorKey::Digit1:
    case CalculatorKey::Digit2:
    case CalculatorKey::Digit3:
    case CalculatorKey::Digit4:
    case CalculatorKey::Digit5:
    case CalculatorKey::Digit6:
    case CalculatorKey::Digit7:
    case CalculatorKey::Digit8:
    case CalculatorKey::Digit9: Digit(int(key) - int(CalculatorKey::Digit0)); break;
    case CalculatorKey::Comma: Comma(); break;
    case CalculatorKey::Sign: Sign(); break;
    case CalculatorKey::Clear: Clear(); break;
    case CalculatorKey::Plus: Plus(); break;
    case CalculatorKey::Minus: Minus(); break;
    case CalculatorKey::Multiply: Multiply(); break;
    case CalculatorKey::Divide: Divide(); break;
    case CalculatorKey::Equals: Equals(); break;
    case CalculatorKey::Sqrt: Sqrt(); break;
    case CalculatorKey::Sin: Sin(); break;
    case CalculatorKey::Cos: Cos(); break;
    case CalculatorKey::Tg: Tg(); break;
    case CalculatorKey::Ctg: Ctg(); break;
    case CalculatorKey::MemPlus: MemPlus(); break;
    case CalculatorKey::MemMinus: MemMinus(); break;
    case CalculatorKey::MemRecall: MemRecall(); break;
    case CalculatorKey::MemClear: MemClear(); break;
    case CalculatorKey::Undo: Undo(); break;
    }
}
