#pragma once
// The calculator of the page "Калькулятор": the display text, which is also the input register, the
// memory indicator and the calculator's state fields, with one operation per key.
//
// Values that last from one key to the next are single-precision floats; arithmetic is done in
// Extended and stored through the platform's float store, so a value beyond the single-precision
// range raises the platform's overflow error at the step that stores it. A key ended by such an
// error keeps what it did before that step, and the display and indicator texts stay as they were.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numbers/number_text.h"

enum class CalculatorKey : int {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Comma,
    Sign,
    Clear,
    Plus,
    Minus,
    Multiply,
    Divide,
    Equals,
    Sqrt,
    Sin,
    Cos,
    Tg,
    Ctg,
    MemPlus,
    MemMinus,
    MemRecall,
    MemClear,
    Undo,
};
inline constexpr int CalculatorKeyCount = int(CalculatorKey::Undo) + 1;

// The fixed texts that stand on the display while the error lock is set.
inline constexpr std::string_view DivisionByZeroText = "Error: /0";
inline constexpr std::string_view NegativeRootText = "Error: x<0";
inline constexpr std::string_view ZeroCosineText = "Error: cos(x)=0";
inline constexpr std::string_view ZeroSineText = "Error: sin(x)=0";

class Calculator {
public:
    // Pending operation codes held in kalk_op.
    enum : std::int32_t { OpNone = 0, OpAdd = 1, OpSubtract = 2, OpDivide = 3, OpMultiply = 4 };

    // The state fields, in their declared order. Flags hold 0 or 1.
    float kalk_acc = 0;                 // first operand of the pending operation; function results
    float kalk_memory = 0;              // memory register
    float kalk_undo_value = 0;          // undo record: display value before the last recording key
    float kalk_undo_acc = 0;            // undo record: kalk_acc before that key
    float kalk_redo_value = 0;          // redo record: display value that the last undo replaced
    float kalk_redo_acc = 0;            // redo record: kalk_acc that the last undo replaced
    std::int32_t kalk_op = 0;           // pending operation, OpNone … OpMultiply
    std::int32_t kalk_typing = 0;       // 1 while a number is being typed
    std::int32_t kalk_undo_op = 0;      // undo record: kalk_op
    std::int32_t kalk_undo_typing = 0;  // undo record: kalk_typing
    std::int32_t kalk_redo_op = 0;      // redo record: kalk_op
    std::int32_t kalk_redo_typing = 0;  // redo record: kalk_typing
    std::int32_t kalk_undone = 0;       // 1 when the undo key takes its redo turn next
    std::int32_t kalk_error = 0;        // error lock: 1 while an error text stands on the display
    std::int32_t kalk_fraction = 0;     // the comma key's test: the display value has a fraction
    std::int32_t kalk_comma_typed = 0;  // 1 from an appended comma until the next digit

    std::string display = "0";  // the text of the display
    std::string indicator;      // the memory indicator: "M" or empty

    // Entry keys.
    void Digit(int digit);  // 0 … 9; any other value appends nothing and changes nothing
    void Comma();
    void Sign();
    void Clear();  // "CE"

    // Arithmetic keys and "=".
    void Plus() { Operation(OpAdd); }
    void Minus() { Operation(OpSubtract); }
    void Multiply() { Operation(OpMultiply); }
    void Divide() { Operation(OpDivide); }
    void Equals();

    // One-argument functions, in radians.
    void Sqrt();
    void Sin();
    void Cos();
    void Tg();
    void Ctg();

    // Memory and undo.
    void MemPlus();
    void MemMinus();
    void MemRecall();
    void MemClear();
    void Undo();

    void Press(CalculatorKey key);

private:
    enum class Function { Sqrt, Sin, Cos, Tg, Ctg };

    Extended DisplayValue() const;
    bool DisplayFitsSingle() const;
    void RecordUndo();
    bool CompletePending();
    void Operation(std::int32_t code);
    void ApplyFunction(Function function);
    void SetError(std::string_view text);
};
