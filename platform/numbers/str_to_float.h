#pragma once
// Reading a number the user typed, with the error that tells what is wrong: the number text's
// grammar (number_text.h) with the advice on a text that misses it (number_advice.h).

#include "platform/numbers/extended.h"

#include <string_view>

// Reads a text of the number grammar (IsNumberText), correctly rounded. Any other text, the empty
// text and a value beyond the Extended range raise EConvertError, whose message names the text,
// says what is wrong and, where the number meant is certain, what to type instead.
Extended StrToFloat(std::string_view text);
