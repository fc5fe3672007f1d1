#pragma once
// The plot component's computations that need no window: the series-and-scale record, the grid
// step search, the tick label format, the extremes of a series, the mapping of a data point to the
// plot image and the chord across the image. Plain C++; the component (agraph.h) draws with them.

#include "platform/numbers/extended.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// One series of points and the way it is scaled. The component copies it by value.
struct TGrData {
    double *X = nullptr;     // first x value; the array is the caller's and is not copied
    double *Y = nullptr;     // first y value; likewise
    double minX = 0;         // smallest x, or left edge of the plotted range
    double minY = 0;         // smallest y, or bottom edge
    double maxX = 0;         // largest x, or right edge
    double maxY = 0;         // largest y, or top edge
    double stepX = 0;        // grid step along x in data units
    double stepY = 0;        // grid step along y
    double scaleX = 0;       // pixels per data unit along x
    double scaleY = 0;       // pixels per data unit along y
    std::int32_t ndx = 0;    // grid divisions along x
    std::int32_t ndy = 0;    // grid divisions along y
    std::int32_t count = 0;  // points in the series
};

// A point of the point store.
struct TGrPoint {
    double x = 0;
    double y = 0;
    char mark = 0;
};

namespace agraph {

// The arithmetic of the component is evaluated in Extended and rounded only where a value is
// stored: into a double field or local, or into a 32-bit integer through Trunc. So a product such
// as stepY·scaleY is not rounded on its way into a truncation or a comparison.
using ::Extended;

// v rounded toward zero to a 32-bit integer, saturating at the ends of the range; NaN gives 0.
//
// A plain cast of an x87 value changes the FPU's rounding mode around its store (fnstcw, fldcw,
// fistp, fldcw): slow, and in some processes many times slower, depending on where code and stack
// lie. Here v is rounded to a double instead, and the SSE unit truncates that double with no mode
// to change. Rounding is monotonic whatever its mode and every integer of the range is a double,
// so double(v) lies between trunc(v) and the next integer away from zero, both included. Its
// truncation t is therefore trunc(v) unless double(v) is that next integer itself: a whole
// number (rare, so tested first, in doubles) that lies beyond v (told exactly in Extended).
inline std::int32_t Trunc(Extended v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0L)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0L)
        return std::numeric_limits<std::int32_t>::min();
    // -2^31 < v < 2^31 - 1, so -2^31 <= double(v) <= 2^31 - 1: the cast is defined.
    const double d = static_cast<double>(v);
    std::int32_t t = static_cast<std::int32_t>(d);
    if (double(t) == d && t != 0) [[unlikely]] {
        if (t > 0 && Extended(t) > v)
            --t;
        else if (t < 0 && Extended(t) < v)
            ++t;
    }
    return t;
}

// The platform's floor and ceil work on doubles: their argument is stored as a double first.
inline double Floor(Extended v)
{
    return std::floor(double(v));
}
inline double Ceil(Extended v)
{
    return std::ceil(double(v));
}

// Chooses the grid step of an axis `axisLength` pixels long and widens *min and *max outward to
// whole steps. The step is a power of ten reached from 1e50 by repeated multiplication by 0.1, then
// halved, divided by five or doubled until the division count fits the axis; every product is
// rounded to a double, so the steps carry the error of that process (10 + 2^-45 and the like).
// Where no step can be found, *step receives 0 and the bounds are left alone: bounds that are not
// finite, a range whose width (or widened width) does not fit a double, a search that runs below
// the smallest positive double or above the largest one.
//
// Axes of 12 to 23 pixels allow exactly one division. A range that holds 0 inside it can never be
// covered by one step (floor and ceil of its ends lie on either side of 0), so such a range gets
// two divisions there; every other range keeps its one. Axes shorter than 12 pixels allow no
// division count at all and are treated as 12 pixels long.
void GridScale(int axisLength, double *min, double *max, double *step);

// Scales a record for a plot image of width × height pixels: grid steps from GridScale, bounds
// widened to whole steps, division counts and pixels per data unit, with SquareGraph's common
// scale when `squareGraph` is set. Leaves the record alone and says why when it cannot scale it.
enum class ScaleOutcome {
    Scaled,
    StepZero,       // a step came out as 0, or the scale would not fit a double
    DivisionsZero,  // ndx or ndy came out as 0
};
ScaleOutcome MainScale(int width, int height, bool squareGraph, TGrData *data);

// kept on purpose: docs/HACKING.md
// Grid line i (1 .. ndx) lies at column trunc(i·stepX·scaleX) + 1; grid line j (1 .. ndy) at row
// H - 1 - trunc(j·stepY·scaleY). Offsets are the caller's.
inline std::int64_t GridColumn(std::int64_t i, const TGrData &data)
{
    return std::int64_t(Trunc(Extended(i) * data.stepX * data.scaleX)) + 1;
}
inline std::int64_t GridRow(std::int64_t j, const TGrData &data, int plotHeight)
{
    return std::int64_t(plotHeight) - 1 - Trunc(Extended(j) * data.stepY * data.scaleY);
}

// Tick labels. The value of a label is its counter times the step, shifted by the scroll offset
// in pixels over the scale: up for y, down for x.
inline double YLabelValue(double counter, double step, double scrollY, double scaleY)
{
    return double(Extended(counter) * step + Extended(scrollY) / scaleY);
}
inline double XLabelValue(double counter, double step, double scrollX, double scaleX)
{
    return double(Extended(counter) * step - Extended(scrollX) / scaleX);
}
// kept on purpose: docs/HACKING.md
// The top of y label i of height h, centred on its grid line and pulled down by 6·i div ndx
// pixels (0 while the record has no x divisions).
inline std::int32_t YLabelTop(std::int64_t imageHeight, std::int64_t bottomMargin, std::int64_t i,
                              const TGrData &data, int h)
{
    const std::int64_t shift = data.ndx > 0 ? (6 * i) / data.ndx : 0;
    return Trunc(Extended(imageHeight - bottomMargin) - Extended(i) * data.scaleY * data.stepY - 5.0
                 + Extended(shift) - 0.5 * Extended(h));
}
// The left of x label i of width w, centred under its grid line.
inline std::int32_t XLabelLeft(std::int64_t i, const TGrData &data, std::int64_t leftMargin, int w)
{
    return Trunc(Extended(i) * data.scaleX * data.stepX + (Extended(leftMargin) + 1.5) - 0.5 * Extended(w));
}
// The right end of the x label row while the axis name LabelX keeps its band.
inline double XLabelLimit(std::int64_t imageWidth, std::int64_t rightMargin, int labelXWidth)
{
    return double(Extended(imageWidth - rightMargin) - 1.1 * Extended(labelXWidth));
}

// The tick label format of an axis: *precision significant digits, *digits exponent digits.
// A zero or non-finite span counts as a span of 1 (no fraction digits); a zero bound as a lead of
// one digit.
void DetectFormat(double min, double max, int *precision, int *digits);

// The smallest and the largest of `count` values; a NaN after the first value is passed over, a
// NaN as the first value stays as both results. A count of 0 or less has no values to read:
// *min and *max are left as they were.
void DetectMinMax(int count, double *min, double *max, const double *values);

// A data point mapped to the plot image: px = trunc((x - minX)·scaleX + 0.5),
// py = H - trunc((y - minY)·scaleY + 0.5). Coordinates beyond the 32-bit range saturate, so a point
// far outside (or at an infinity) stays outside on its own side; a point with a NaN coordinate is
// not valid.
struct PlotPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool valid = false;
};
inline PlotPixel MapPoint(double x, double y, const TGrData &data, int plotHeight)
{
    const Extended u = (Extended(x) - data.minX) * data.scaleX + 0.5;
    const Extended v = (Extended(y) - data.minY) * data.scaleY + 0.5;
    if (std::isnan(u) || std::isnan(v))
        return {};
    const std::int64_t py = std::int64_t(plotHeight) - Trunc(v);
    return {Trunc(u),
            std::int32_t(std::clamp<std::int64_t>(py, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max())),
            true};
}

// Whether a pixel counts as inside a plot image of width w and height h (both edges included).
inline bool Inside(const PlotPixel &p, int w, int h)
{
    return p.valid && p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h;
}

// Whether two outside pixels lie beyond opposite sides of the image.
bool OppositeSides(const PlotPixel &previous, const PlotPixel &current, int w, int h);

// The chord of the line through (x0, y0) and (x1, y1) across an image of width w and height h:
// the crossings with the top, left, bottom and right edges, tried in that order. Returns false
// when no chord is drawn.
struct Chord {
    std::int32_t ax = -1000;
    std::int32_t ay = -1000;
    std::int32_t bx = -1000;
    std::int32_t by = -1000;
    bool draw = false;
};
Chord ChordAcross(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int w, int h);

}  // namespace agraph
