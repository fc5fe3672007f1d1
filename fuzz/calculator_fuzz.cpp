// The calculator driven by a stream of key presses: after every key the display is a number text
// or one of the four error texts, the error lock agrees with it, and every value is a finite float.

#include "pages/calculator/calculator.h"
#include "platform/numbers/errors.h"

#include <cmath>
#include <cstdlib>

namespace {

bool isErrorText(const std::string &text)
{
    return text == DivisionByZeroText || text == NegativeRootText || text == ZeroCosineText
           || text == ZeroSineText;
}

void check(const Calculator &c)
{
    const bool error = isErrorText(c.display);
    Extended value = 0;
    if (!error && !TryStrToFloat(c.display, value))
        std::abort();
    if (c.kalk_error != (error ? 1 : 0))
        std::abort();
    if (c.indicator != "" && c.indicator != "M")
        std::abort();
    const float values[] = {c.kalk_acc,      c.kalk_memory,     c.kalk_undo_value,
                            c.kalk_undo_acc, c.kalk_redo_value, c.kalk_redo_acc};
    for (float v : values)
        if (!std::isfinite(v))
            std::abort();
    if (c.kalk_op < Calculator::OpNone || c.kalk_op > Calculator::OpMultiply)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    Calculator calculator;
    for (std::size_t i = 0; i < size; ++i) {
        try {
            calculator.Press(CalculatorKey(data[i] % CalculatorKeyCount));
        } catch (const Exception &) {
            // Overflow or a refused text: shown by the failure display; the state stays usable.
        }
        check(calculator);
    }
    return 0;
}
