#pragma once
// Storing an Extended result into a double or single-precision field: round to nearest, and raise
// the platform's errors where the value does not fit (EOverflow) or is not a number (EInvalidOp).
// Underflow passes silently.

#include "platform/numbers/number_text.h"

double StoreDouble(Extended value);
float StoreSingle(Extended value);
