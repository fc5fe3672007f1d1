/*
 * Checks the grammar before converting, so malformed text and overflow raise different messages.
 */
#include "platform/numbers/str_to_float.h"

#include "platform/numbers/errors.h"
#include "platform/numbers/number_advice.h"
#include "platform/numbers/number_text.h"

#include <string>

Extended StrToFloat(std::string_view text)
{
    Extended value = 0;
    if (!IsNumberText(text))
        throw EConvertError(AdviseOnNumberText(text).message);
    // The grammar already holds, so false means the value overflowed to infinity, as 1E5000 does.
    if (!TryStrToFloat(text, value))
        throw EConvertError(QuotedNumberText(text) + " — число вне допустимого диапазона");
    return value;
}
