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
    if (!std::isfinite(widenedMin) || !std::isfinite(widenedMax) || !std::isfinite(widenedMax - widenedMin))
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
    if (count <= 0)
        return;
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

namespace {

// The bounds, steps, divisions and scales of both axes while MainScale works them out.
struct Scales {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    double stepX = 0, stepY = 0;
    double ndx = 0, ndy = 0;
    double scaleX = 0, scaleY = 0;
};

// SquareGraph: both axes take the smaller scale and its step, and are laid out again around their
// middles with as many divisions as the plot's sides hold.
void squareScales(int W, int H, double midX, double midY, Scales &a)
{
    double s;
    double step;
    if (a.scaleX < a.scaleY) {
        s = a.scaleX;
        step = a.stepX;
    } else {
        s = a.scaleY;
        step = a.stepY;
    }
    a.scaleX = a.scaleY = s;
    a.stepX = a.stepY = step;
    a.ndy = Trunc(H / (Extended(a.stepY) * a.scaleY));
    a.minY = double(Floor(Extended(midY) / a.stepY - (a.ndy * 0.5L * a.stepY) / a.stepY + 1e-10)
                    * Extended(a.stepY));
    a.maxY = double(Ceil((a.ndy * 0.5L * a.stepY + midY) / a.stepY) * Extended(a.stepY));
    a.ndx = Trunc(W / (Extended(a.stepX) * a.scaleX));
    a.minX = double(Floor((midX - a.ndx * 0.5L * a.stepX) / a.stepX + 1e-15) * Extended(a.stepX));
    a.maxX = double(Ceil((a.ndx * 0.5L * a.stepX + midX) / a.stepX) * Extended(a.stepX));
}

}  // namespace

ScaleOutcome MainScale(int width, int height, bool squareGraph, TGrData *data)
{
    const int W = width;
    const int H = height;
    Scales a;
    a.minX = data->minX;
    a.maxX = data->maxX;
    a.minY = data->minY;
    a.maxY = data->maxY;
    GridScale(H, &a.minY, &a.maxY, &a.stepY);
    GridScale(W, &a.minX, &a.maxX, &a.stepX);
    if (a.stepX == 0 || a.stepY == 0)
        return ScaleOutcome::StepZero;

    a.ndy = Ceil(Extended(a.maxY) / a.stepY) - Extended(Floor(Extended(a.minY) / a.stepY));
    a.ndx = Ceil(Extended(a.maxX) / a.stepX) - Extended(Floor(Extended(a.minX) / a.stepX));
    if (a.ndx == 0 || a.ndy == 0)
        return ScaleOutcome::DivisionsZero;

    a.scaleX = double(W / (Extended(a.ndx) * a.stepX));
    a.scaleY = double(H / (Extended(a.ndy) * a.stepY));
    const double midX = double((Extended(a.minX) + a.maxX) * 0.5);
    const double midY = double((Extended(a.minY) + a.maxY) * 0.5);
    if (squareGraph)
        squareScales(W, H, midX, midY, a);

    // A scale that a double cannot carry (ranges at the very end of the double range) cannot be
    // drawn either: it is refused like a step that came out as zero.
    const bool usable = std::isfinite(a.scaleX) && a.scaleX > 0 && std::isfinite(a.scaleY) && a.scaleY > 0
                        && std::isfinite(a.minX) && std::isfinite(a.maxX) && std::isfinite(a.minY)
                        && std::isfinite(a.maxY);
    if (!usable)
        return ScaleOutcome::StepZero;

    data->minX = a.minX;
    data->maxX = a.maxX;
    data->minY = a.minY;
    data->maxY = a.maxY;
    data->scaleX = a.scaleX;
    data->scaleY = a.scaleY;
    data->stepX = a.stepX;
    data->stepY = a.stepY;
    data->ndx = Trunc(a.ndx);
    data->ndy = Trunc(a.ndy);
    return ScaleOutcome::Scaled;
}

}  // namespace agraph
