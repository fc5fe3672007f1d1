#pragma once
// Number texts as the user sees them: "," is the decimal separator, independent of the locale.

#include "platform/numbers/extended.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TFloatFormat { ffGeneral };

// The number grammar: an optional sign, decimal digits with at most one "," (at least one digit in
// all) and an optional exponent (E or e, optional sign, digits). Whether `text` fits it, its
// value's range aside.
bool IsNumberText(std::string_view text);

// Reads a text of that grammar, correctly rounded. Any other text, the empty text and a value
// beyond the Extended range give false and leave `value` alone. StrToFloat (str_to_float.h) reads
// the same and raises the error that tells the user what is wrong.
bool TryStrToFloat(std::string_view text, Extended &value);

// General format with 15 significant digits: no trailing zeros, positional unless the rounded value
// has more than 15 integer digits or is below 0,00001 in magnitude, then "d,dddE-n" style.
std::string FloatToStr(Extended value);

// General format with at most `precision` significant digits (clamped to 1..18) and at least
// `digits` exponent digits (clamped to 0..4) when the exponent form is used.
std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);

std::string IntToStr(std::int32_t value);
