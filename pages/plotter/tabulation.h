#pragma once
// The function plotter's tabulation: twelve function families sampled at 1000 points, evaluated
// in extended precision and stored as doubles. Plain C++.

#include "platform/numbers/number_text.h"

namespace plotter {

inline constexpr int SampleCount = 1000;

// Family indices, in the order of the page's list.
enum Family : int {
    Linear,         // y = a·x + b
    Square,         // y = ((a·x)·x + b·x) + c
    Cube,           // y = ((((a·x)·x)·x + (b·x)·x) + c·x) + d
    Sine,           // y = sin x + b
    Cosine,         // y = cos x + b
    Tangent,        // y = tan x + b where cos x ≠ 0, else 100
    Cotangent,      // y = 1 / tan x + b where sin x ≠ 0, else 0
    Logarithm,      // y = ln(a·x) + b where a·x > 0, else 1000
    SquareRoot,     // y = √(a·x) + b where a·x > 0, else 1000
    Reciprocal,     // y = 1 / (a·x) + b where a·x ≠ 0, else 1000
    InverseSquare,  // y = 1 / ((a·x)·x) + b where a·x ≠ 0, else 1000
    InverseCube,    // y = 1 / (((a·x)·x)·x) + b where a·x ≠ 0, else 1000
};
inline constexpr int FamilyCount = 12;

struct Coefficients {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 0;
};

// The value of a family at the sample x, in extended precision, before it is stored. An index
// outside 0 .. 11 counts as family 0. Raises EOverflow where the product a·x that log or sqrt takes
// does not fit a double.
Extended FamilyValue(int family, double x, const Coefficients &k);

// Sample i (0 .. 999): xmin + ((xmax - xmin)·i)·0.001 in extended precision, stored as a double.
// The last sample lies 0.999 of the way; xmax itself is never sampled.
double SampleX(double xmin, double xmax, int i);

// Fills x[0 .. 999] and y[0 .. 999] with the samples and the family's values. A value that does
// not fit a double raises EOverflow (EInvalidOp for a NaN); the arrays are then left as they were,
// since they are written only once all 1000 samples have been stored.
void Tabulate(int family, const Coefficients &k, double xmin, double xmax, double *x, double *y);

}  // namespace plotter
