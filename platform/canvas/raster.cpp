#include "platform/canvas/raster_p.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>

namespace raster {

namespace {

using Wide = __int128;

// ceil(a / b) for b > 0, kept within half the 64-bit range (the callers compare it with step
// counts that are far smaller).
std::int64_t ceilDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    const Wide limit = Wide(std::numeric_limits<std::int64_t>::max() / 2);
    return std::int64_t(std::clamp(q, -limit, limit));
}

// x · a / 255 for each byte of a premultiplied pixel, rounded as Qt's raster engine rounds it.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FF) * a;
    t = (t + ((t >> 8) & 0xFF00FF) + 0x800080) >> 8;
    t &= 0xFF00FF;
    x = ((x >> 8) & 0xFF00FF) * a;
    x = x + ((x >> 8) & 0xFF00FF) + 0x800080;
    x &= 0xFF00FF00;
    return x | t;
}

// n pixels from `row` on. The compiler writes a plain fill one pixel at a time; eight pixels
// copied as one block become wide stores, four times fewer of them (fills are most of the pixels
// a plot writes).
void fillRow(std::uint32_t *row, std::int64_t n, std::uint32_t pixel)
{
    std::uint32_t block[8];
    std::fill(std::begin(block), std::end(block), pixel);
    std::int64_t i = 0;
    for (; i + 8 <= n; i += 8)
        std::memcpy(row + i, block, sizeof block);
    for (; i < n; ++i)
        row[i] = pixel;
}

}  // namespace

View viewOf(QImage &image)
{
    View view;
    if (image.isNull())
        return view;
    view.bits = reinterpret_cast<std::uint32_t *>(image.bits());
    view.stride = image.bytesPerLine() / 4;
    view.right = image.width();
    view.bottom = image.height();
    return view;
}

Source sourceOf(const QImage &image)
{
    Source source;
    if (image.isNull())
        return source;
    source.bits = reinterpret_cast<const std::uint32_t *>(image.constBits());
    source.stride = image.bytesPerLine() / 4;
    source.width = image.width();
    source.height = image.height();
    return source;
}

void fill(const View &view, int left, int top, int right, int bottom, std::uint32_t pixel)
{
    left = std::max(left, view.left);
    top = std::max(top, view.top);
    right = std::min(right, view.right);
    bottom = std::min(bottom, view.bottom);
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y)
        fillRow(view.at(left, y), right - left, pixel);
}

void setPixel(const View &view, int x, int y, std::uint32_t pixel)
{
    if (x >= view.left && x < view.right && y >= view.top && y < view.bottom)
        *view.at(x, y) = pixel;
}

namespace {

// A line as it is stepped, in coordinates relative to the view's top left corner. Along the
// major axis every coordinate from the start up to (not including) the end; on the minor axis the
// offset floor((2·k·m + n) / (2·n)) at step k, where n and m are the lengths along the major and
// the minor axis, so the line is rounded to the nearest pixel with ties going away from the start.
struct Walk {
    bool xMajor = true;
    std::int64_t n = 0;  // pixels drawn: steps 0 .. n-1
    std::int64_t m = 0;  // the minor offset runs 0 .. m
    int majorStep = 1;
    int minorStep = 0;
    std::int64_t major0 = 0;
    std::int64_t minor0 = 0;
};

Walk walkOf(std::int64_t rx0, std::int64_t ry0, std::int64_t dx, std::int64_t dy)
{
    Walk walk;
    walk.xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorDelta = walk.xMajor ? dx : dy;
    const std::int64_t minorDelta = walk.xMajor ? dy : dx;
    walk.n = majorDelta < 0 ? -majorDelta : majorDelta;
    walk.m = minorDelta < 0 ? -minorDelta : minorDelta;
    walk.majorStep = majorDelta < 0 ? -1 : 1;
    walk.minorStep = minorDelta < 0 ? -1 : (minorDelta > 0 ? 1 : 0);
    walk.major0 = walk.xMajor ? rx0 : ry0;
    walk.minor0 = walk.xMajor ? ry0 : rx0;
    return walk;
}

// The steps first .. last of a walk; none when first > last.
struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
    bool empty() const { return first > last; }
};

// Clipping: the steps of the walk whose pixels lie inside a view majorLimit long on the major axis
// and minorLimit on the minor one. Found arithmetically, so that only visible pixels cost time.
StepRange visibleSteps(const Walk &walk, std::int64_t majorLimit, std::int64_t minorLimit)
{
    StepRange steps{0, walk.n - 1};
    // Steps whose major coordinate lies inside.
    if (walk.majorStep > 0) {
        steps.first = std::max<std::int64_t>(steps.first, -walk.major0);
        steps.last = std::min<std::int64_t>(steps.last, majorLimit - 1 - walk.major0);
    } else {
        steps.first = std::max<std::int64_t>(steps.first, walk.major0 - (majorLimit - 1));
        steps.last = std::min<std::int64_t>(steps.last, walk.major0);
    }
    if (steps.empty())
        return steps;
    // Steps whose minor coordinate lies inside: the offset q(k) is non-decreasing in k and must
    // stay within [qLo, qHi].
    if (walk.minorStep == 0) {
        if (walk.minor0 < 0 || walk.minor0 >= minorLimit)
            return StepRange{};
        return steps;
    }
    const std::int64_t n = walk.n, m = walk.m;
    const std::int64_t qLo = walk.minorStep > 0 ? -walk.minor0 : walk.minor0 - (minorLimit - 1);
    const std::int64_t qHi = walk.minorStep > 0 ? minorLimit - 1 - walk.minor0 : walk.minor0;
    if (qHi < 0)
        return StepRange{};
    // Smallest k with q(k) >= qLo: 2km + n >= 2n·qLo.
    if (qLo > 0)
        steps.first = std::max(steps.first, ceilDiv(Wide(2) * n * qLo - n, Wide(2) * m));
    // Largest k with q(k) <= qHi: 2km + n < 2n·(qHi + 1).
    steps.last = std::min(steps.last, ceilDiv(Wide(2) * n * qHi + n, Wide(2) * m) - 1);
    return steps;
}

// Where a broken line's pattern stands at step k: the run it is in and the pixels left in it.
void patternAt(const LinePattern &pattern, std::int64_t k, int &run, int &left)
{
    run = 0;
    int position = int(k % pattern.period);
    while (position >= pattern.runs[run]) {
        position -= pattern.runs[run];
        run = (run + 1) % pattern.count;
    }
    left = pattern.runs[run] - position;
}

// Stepping: writes the pixels of the steps in the range, which all lie inside the view.
void drawSteps(const View &view, const Walk &walk, StepRange steps, std::uint32_t pixel,
               const LinePattern &pattern)
{
    const std::int64_t n = walk.n, m = walk.m;
    // The offset and the rounding rest at the first step drawn (at step 0: offset 0, rest n).
    std::int64_t minor = walk.minor0;
    std::int64_t rest = n;
    if (steps.first > 0) {
        const Wide start = Wide(2) * steps.first * m + n;
        minor += walk.minorStep * std::int64_t(start / (2 * n));
        rest = std::int64_t(start % (2 * n));
    }
    const std::int64_t twoN = 2 * n;
    const std::int64_t twoM = 2 * m;
    const std::int64_t major = walk.major0 + walk.majorStep * steps.first;

    std::uint32_t *const bits = view.bits;
    const std::int64_t stride = view.stride;
    // Pixel steps along the two axes in the target's memory.
    const std::int64_t majorOffset = walk.xMajor ? walk.majorStep : walk.majorStep * stride;
    const std::int64_t minorOffset = walk.xMajor ? walk.minorStep * stride : walk.minorStep;
    const std::int64_t x = (walk.xMajor ? major : minor) + view.left;
    const std::int64_t y = (walk.xMajor ? minor : major) + view.top;
    std::int64_t at = view.origin + y * stride + x;

    // Solid lines, which every curve is drawn with, take the loop without the pattern test.
    if (!pattern.period) {
        for (std::int64_t k = steps.first; k <= steps.last; ++k) {
            bits[at] = pixel;
            at += majorOffset;
            rest += twoM;
            if (rest >= twoN) {
                rest -= twoN;
                at += minorOffset;
            }
        }
        return;
    }
    // A broken line walks its pattern along.
    int run = 0;
    int left = 0;
    patternAt(pattern, steps.first, run, left);
    for (std::int64_t k = steps.first; k <= steps.last; ++k) {
        if (run % 2 == 0)
            bits[at] = pixel;
        if (--left == 0) {
            run = run + 1 == pattern.count ? 0 : run + 1;
            left = pattern.runs[run];
        }
        at += majorOffset;
        rest += twoM;
        if (rest >= twoN) {
            rest -= twoN;
            at += minorOffset;
        }
    }
}

}  // namespace

// The work is done in coordinates relative to the view's top left corner, which leaves every
// pixel of the line where it is: clipping finds the steps inside the view, stepping draws them.
void line(const View &view, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
          std::uint32_t pixel, const LinePattern &pattern)
{
    if (view.empty())
        return;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;

    const std::int64_t width = std::int64_t(view.right) - view.left;
    const std::int64_t height = std::int64_t(view.bottom) - view.top;
    const std::int64_t rx0 = x0 - view.left, ry0 = y0 - view.top;
    const std::int64_t rx1 = x1 - view.left, ry1 = y1 - view.top;
    const Walk walk = walkOf(rx0, ry0, dx, dy);

    // Every step is inside when both ends are (the common case of a curve's short segments).
    const bool bothInside = rx0 >= 0 && rx0 < width && ry0 >= 0 && ry0 < height && rx1 >= 0 && rx1 < width
                            && ry1 >= 0 && ry1 < height;
    const StepRange steps = bothInside ? StepRange{0, walk.n - 1}
                                       : visibleSteps(walk, walk.xMajor ? width : height,
                                                      walk.xMajor ? height : width);
    if (!steps.empty())
        drawSteps(view, walk, steps, pixel, pattern);
}

CopyRegion copyRegion(int targetLeft, int targetTop, int targetRight, int targetBottom, int dx, int dy,
                      int sourceWidth, int sourceHeight, int sx, int sy, int width, int height)
{
    CopyRegion region{0, 0, width, height};
    region.left = std::max({region.left, -std::int64_t(sx), std::int64_t(targetLeft) - dx});
    region.top = std::max({region.top, -std::int64_t(sy), std::int64_t(targetTop) - dy});
    region.right = std::min({region.right, std::int64_t(sourceWidth) - sx, std::int64_t(targetRight) - dx});
    region.bottom = std::min(
        {region.bottom, std::int64_t(sourceHeight) - sy, std::int64_t(targetBottom) - dy});
    return region;
}

void copy(const View &target, int dx, int dy, const Source &source, int sx, int sy, int width, int height)
{
    const CopyRegion region = copyRegion(target.left, target.top, target.right, target.bottom, dx, dy,
                                         source.width, source.height, sx, sy, width, height);
    if (region.empty())
        return;
    const std::int64_t left = region.left, top = region.top, bottom = region.bottom;
    const std::size_t bytes = std::size_t(region.right - left) * 4;
    auto rowPair = [&](std::int64_t row) {
        return std::pair{target.at(dx + left, dy + row), source.at(sx + left, sy + row)};
    };
    // Within one image the rows are taken in the order that reads each before it is overwritten;
    // memmove takes care of the overlap within a row.
    const bool upwards = std::greater<const std::uint32_t *>()(rowPair(top).first, rowPair(top).second);
    for (std::int64_t i = 0; i < bottom - top; ++i) {
        const auto [out, in] = rowPair(upwards ? bottom - 1 - i : top + i);
        std::memmove(out, in, bytes);
    }
}

void blendSourceOver(const View &target, int x, int y, const Source &source)
{
    const CopyRegion region = copyRegion(target.left, target.top, target.right, target.bottom, x, y,
                                         source.width, source.height, 0, 0, source.width, source.height);
    if (region.empty())
        return;
    for (std::int64_t row = region.top; row < region.bottom; ++row) {
        const std::uint32_t *in = source.at(region.left, row);
        std::uint32_t *out = target.at(x + region.left, y + row);
        for (std::int64_t i = 0; i < region.right - region.left; ++i) {
            const std::uint32_t pixel = in[i];
            const std::uint32_t alpha = pixel >> 24;
            if (alpha == 0xFF)
                out[i] = pixel;
            else if (alpha != 0)
                out[i] = pixel + byteMul(out[i], 0xFF - alpha);
        }
    }
}

}  // namespace raster
