#pragma once
// The precision formulas are evaluated in before a value is stored: the x87 80-bit format with a
// 64-bit mantissa on x86-64. Values are rounded only where they are stored, into a double, a float
// or an integer field.

using Extended = long double;
