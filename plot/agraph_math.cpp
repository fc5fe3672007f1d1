#include "plot/agraph_math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace agraph {

namespace {

// The refinement ends after a few dozen rounds for any finite range; this bound only stops a
// search that floating-point rounding might keep going.
constexpr int maxRefinements = 4000;

}  // namespace

void GridScale(int axisLength, double *min, double *max, double *step)
{
    // About one division per 50 pixels at most, a little more than half of that at least.
    int maxDiv = axisLength <= 50 ? axisLength / 12 : (axisLength - 50) / 50 + 4;
    if (maxDiv < 2)
        maxDiv = 2;
    const int minDiv = maxDiv / 2 + 1;

    double lo = *min;
    double hi = *max;
    *step = 0;
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    if (hi < lo) {
        std::swap(lo, hi);
    } else if (hi == lo) {
        if (hi > 0) {
            hi = 2 * hi;
            lo = 0;
        } else if (hi < 0) {
            hi = 0;
            lo = 2 * lo;
        } else {
            lo = -1;
            hi = 1;
        }
    }
    if (!std::isfinite(hi - lo))
        return;

    // Coarse step: the largest power of ten not above the range, as repeated multiplication
    // reaches it. Below the smallest positive double the step becomes 0 and the loop ends.
    double s = 1e50;
    while (Trunc((hi - lo) / s) == 0)
        s = 0.1 * s;

    for (int round = 0;; ++round) {
        if (s == 0 || !std::isfinite(s) || round == maxRefinements)
            return;
        const std::int64_t n = Trunc(std::ceil(hi / s) - std::floor(lo / s));
        if (minDiv <= n && n <= maxDiv)
            break;
        if (n < minDiv)
            s = 4 * n < minDiv ? 0.2 * s : 0.5 * s;
        else
            s = 2 * s;
    }

    const double widenedMin = std::floor(lo / s) * s;
    const double widenedMax = std::ceil(hi / s) * s;
    if (!std::isfinite(widenedMin) || !std::isfinite(widenedMax)
        || !std::isfinite(widenedMax - widenedMin))
        return;
    *step = s;
    *min = widenedMin;
    *max = widenedMax;
}

void DetectFormat(double min, double max, int *precision, int *digits)
{
    const double d = std::fabs(max - min);
    const double m = min == 0 ? std::fabs(max) : std::fabs(min);

    int frac = 0;
    if (d > 0 && std::isfinite(d))
        frac = Trunc(std::fabs(std::floor(std::log10(d))));
    int lead = 1;
    if (m > 0 && std::isfinite(m) && !(std::log10(m) < 0))
        lead = Trunc(std::ceil(std::log10(m)));
    *precision = lead + frac + 1;
    *digits = frac;
}

void DetectMinMax(int count, double *min, double *max, const double *values)
{
    double smallest = values[0];
    double largest = values[0];
    for (int i = 0; i < count; ++i) {
        if (values[i] > largest)
            largest = values[i];
        else if (values[i] < smallest)
            smallest = values[i];
    }
    *min = smallest;
    *max = largest;
}

bool OppositeSides(const PlotPixel &previous, const PlotPixel &current, int w, int h)
{
    return (previous.y < 0 && current.y > h) || (previous.x > w && current.x < 0)
           || (previous.x < 0 && current.x > w) || (previous.y > h && current.y < 0);
}

Chord ChordAcross(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int w, int h)
{
    Chord c;
    if (x1 == x0) {
        c.ax = x0;
        c.ay = 0;
        c.bx = x0;
        c.by = h;
        c.draw = true;
        return c;
    }
    // The line y = k·x + b.
    const double k = (double(y1) - double(y0)) / (double(x1) - double(x0));
    const double b = y0 - x0 * k;

    if (k != 0 && 0 < -b / k && -b / k < w) {  // top edge
        c.ax = Trunc(-b / k);
        c.ay = 0;
    }
    if (0 < b && b < h) {  // left edge
        if (c.ay != 0) {
            c.ax = 0;
            c.ay = Trunc(b);
        } else {
            c.bx = 0;
            c.by = Trunc(b);
            c.draw = true;
        }
    }
    if (k != 0 && 0 < (h - b) / k && (h - b) / k < w) {  // bottom edge
        if (c.ax != 0 && c.ay != 0) {
            c.ax = Trunc((h - b) / k);
            c.ay = h;
        } else if (c.bx != 0) {
            c.bx = Trunc((h - b) / k);
            c.by = h;
            c.draw = true;
        }
    }
    if (0 < w * k + b && w * k + b < h) {  // right edge
        if (c.ax != 0 && c.ay != 0) {
            c.ax = w;
            c.ay = Trunc(w * k + b);
        } else if (c.bx != 0) {
            c.bx = w;
            c.by = Trunc(w * k + b);
            c.draw = true;
        }
    }
    return c;
}

}  // namespace agraph
