/*
 * Computes a curve sample by sample: x is rounded to a double first, the family's formula runs on
 * that stored x, and the result is rounded in turn, so each y belongs to the x kept beside it.
 */
#include "pages/plotter/tabulation.h"

#include "platform/numbers/float_store.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plotter {

// kept on purpose: docs/HACKING.md
Extended FamilyValue(int family, double x, const Coefficients &k)
{
    const Extended a = k.a, b = k.b, c = k.c, d = k.d, X = x;
    switch (family) {
    default:
    case Linear: return a * X + b;
    case Square: return ((a * X) * X + b * X) + c;
    case Cube: return ((((a * X) * X) * X + (b * X) * X) + c * X) + d;
    case Sine: return Extended(std::sin(x)) + b;
    case Cosine: return Extended(std::cos(x)) + b;
    // Only an exact zero takes the fallback, which is returned without b. Close to a pole tan is
    // merely huge: at the double nearest π/2 it is about 1.6e16.
    case Tangent: return std::cos(x) != 0 ? Extended(std::tan(x)) + b : Extended(100.0);
    case Cotangent: return std::sin(x) != 0 ? 1 / Extended(std::tan(x)) + b : Extended(0.0);
    case Logarithm: {
        const Extended ax = a * X;
        return ax > 0 ? Extended(std::log(StoreDouble(ax))) + b : Extended(1000.0);
    }
    case SquareRoot: {
        const Extended ax = a * X;
        return ax > 0 ? Extended(std::sqrt(StoreDouble(ax))) + b : Extended(1000.0);
    }
    case Reciprocal: {
        const Extended ax = a * X;
        return ax != 0 ? 1 / ax + b : Extended(1000.0);
    }
    case InverseSquare: {
        const Extended ax = a * X;
        return ax != 0 ? 1 / (ax * X) + b : Extended(1000.0);
    }
    case InverseCube: {
        const Extended ax = a * X;
        return ax != 0 ? 1 / ((ax * X) * X) + b : Extended(1000.0);
    }
    }
}

double SampleX(double xmin, double xmax, int i)
{
    const Extended span = Extended(xmax) - Extended(xmin);
    // For -10 to 10 the span is 20, so i = 500 gives -10 + 10000·0.001, about 0, and i = 999 gives
    // about 9.98.
    return StoreDouble(xmin + (span * i) * 0.001L);
}

void Tabulate(int family, const Coefficients &k, double xmin, double xmax, double *x, double *y)
{
    // Filled locally because the plot keeps references to the caller's arrays: an error halfway
    // would otherwise alter part of a curve already added.
    std::array<double, SampleCount> xs;
    std::array<double, SampleCount> ys;
    for (int i = 0; i < SampleCount; ++i) {
        xs[i] = SampleX(xmin, xmax, i);
        ys[i] = StoreDouble(FamilyValue(family, xs[i], k));
    }
    std::copy(xs.begin(), xs.end(), x);
    std::copy(ys.begin(), ys.end(), y);
}

}  // namespace plotter
