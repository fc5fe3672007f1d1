#pragma once
// The quadratic equation a·x² + b·x + c = 0 solved by its discriminant, from the three coefficient
// texts to the three result texts.

#include <string>
#include <string_view>

struct QuadraticTexts {
    std::string discriminant;
    std::string x1;
    std::string x2;
};

// Converts a, b and c in this order, then computes D, √D, x1 and x2, each rounded to double.
// A text that is not a number, or a value beyond the double range, raises the platform's error
// before any result exists, so the caller's result fields stay as they were.
QuadraticTexts SolveQuadratic(std::string_view a, std::string_view b, std::string_view c);
