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
    if (maxDiv < 1)
        maxDiv = 1;  // below 12 pixels no count would do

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
    // One division cannot cover a range on both sides of 0: the search would double the step for
    // ever. Two can, once the step reaches the larger end.
    if (maxDiv == 1 && lo < 0 && 0 < hi)
        maxDiv = 2;
    const int minDiv = maxDiv / 2 + 1;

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
    // The line y = k·x + b; k and b are stored as doubles, the crossings are not.
    const double k = double((Extended(y1) - y0) / (Extended(x1) - x0));
    const double b = double(y0 - x0 * Extended(k));
    const Extended top = -Extended(b) / k;
    const Extended bottom = (h - Extended(b)) / k;
    const Extended right = w * Extended(k) + b;

    if (k != 0 && 0 < top && top < w) {  // top edge
        c.ax = Trunc(top);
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
    if (k != 0 && 0 < bottom && bottom < w) {  // bottom edge
        if (c.ax != 0 && c.ay != 0) {
            c.ax = Trunc(bottom);
            c.ay = h;
        } else if (c.bx != 0) {
            c.bx = Trunc(bottom);
            c.by = h;
            c.draw = true;
        }
    }
    if (0 < right && right < h) {  // right edge
        if (c.ax != 0 && c.ay != 0) {
            c.ax = w;
            c.ay = Trunc(right);
        } else if (c.bx != 0) {
            c.bx = w;
            c.by = Trunc(right);
            c.draw = true;
        }
    }
    return c;
}

ScaleOutcome MainScale(int width, int height, bool squareGraph, TGrData *data)
{
    const int W = width;
    const int H = height;
    double minX = data->minX;
    double maxX = data->maxX;
    double minY = data->minY;
    double maxY = data->maxY;
    double stepX = 0;
    double stepY = 0;
    GridScale(H, &minY, &maxY, &stepY);
    GridScale(W, &minX, &maxX, &stepX);
    if (stepX == 0 || stepY == 0)
        return ScaleOutcome::StepZero;

    double ndy = Ceil(Extended(maxY) / stepY) - Extended(Floor(Extended(minY) / stepY));
    double ndx = Ceil(Extended(maxX) / stepX) - Extended(Floor(Extended(minX) / stepX));
    if (ndx == 0 || ndy == 0)
        return ScaleOutcome::DivisionsZero;

    double scaleX = double(W / (Extended(ndx) * stepX));
    double scaleY = double(H / (Extended(ndy) * stepY));
    const double midX = double((Extended(minX) + maxX) * 0.5);
    const double midY = double((Extended(minY) + maxY) * 0.5);

    if (squareGraph) {
        double s;
        double step;
        if (scaleX < scaleY) {
            s = scaleX;
            step = stepX;
        } else {
            s = scaleY;
            step = stepY;
        }
        scaleX = scaleY = s;
        stepX = stepY = step;
        ndy = Trunc(H / (Extended(stepY) * scaleY));
        minY = double(Floor(Extended(midY) / stepY - (ndy * 0.5L * stepY) / stepY + 1e-10)
                      * Extended(stepY));
        maxY = double(Ceil((ndy * 0.5L * stepY + midY) / stepY) * Extended(stepY));
        ndx = Trunc(W / (Extended(stepX) * scaleX));
        minX = double(Floor((midX - ndx * 0.5L * stepX) / stepX + 1e-15) * Extended(stepX));
        maxX = double(Ceil((ndx * 0.5L * stepX + midX) / stepX) * Extended(stepX));
    }

    // A scale that a double cannot carry (ranges at the very end of the double range) cannot be
    // drawn either: it is refused like a step that came out as zero.
    const bool usable = std::isfinite(scaleX) && scaleX > 0 && std::isfinite(scaleY) && scaleY > 0
                        && std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY)
                        && std::isfinite(maxY);
    if (!usable)
        return ScaleOutcome::StepZero;

    data->minX = minX;
    data->maxX = maxX;
    data->minY = minY;
    data->maxY = maxY;
    data->scaleX = scaleX;
    data->scaleY = scaleY;
    data->stepX = stepX;
    data->stepY = stepY;
    data->ndx = Trunc(ndx);
    data->ndy = Trunc(ndy);
    return ScaleOutcome::Scaled;
}

}  // namespace agraph
