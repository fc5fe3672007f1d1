#include "platform/raster.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace raster {

namespace {

// Whether pixel `k` of a line (counted from its first pixel) is set by the pattern.
bool patternOn(const LinePattern &pattern, std::int64_t k)
{
    int position = int(k % pattern.period);
    for (int i = 0; i < pattern.count; ++i) {
        if (position < pattern.runs[i])
            return i % 2 == 0;
        position -= pattern.runs[i];
    }
    return false;
}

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

}  // namespace

void fill(QImage &image, int left, int top, int right, int bottom, std::uint32_t pixel)
{
    // One look at the image's memory for the whole rectangle: scanLine() checks for sharing on
    // every call.
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int y = top; y < bottom; ++y)
        std::fill(bits + y * stride + left, bits + y * stride + right, pixel);
}

// Along the major axis every coordinate from the start up to (not including) the end; on the
// minor axis the offset floor((2·k·m + n) / (2·n)) at step k, where n and m are the lengths along
// the major and the minor axis, so the line is rounded to the nearest pixel with ties going away
// from the start. The range of steps that falls inside the image is found arithmetically, so only
// visible pixels cost time.
void line(QImage &image, int x0, int y0, int x1, int y1, std::uint32_t pixel, const LinePattern &pattern)
{
    if (image.isNull())
        return;
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    if (dx == 0 && dy == 0)
        return;

    const int width = image.width();
    const int height = image.height();
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t n = majorDelta < 0 ? -majorDelta : majorDelta;  // pixels drawn: 0 .. n-1
    const std::int64_t m = minorDelta < 0 ? -minorDelta : minorDelta;  // 0 .. n
    const int majorStep = majorDelta < 0 ? -1 : 1;
    const int minorStep = minorDelta < 0 ? -1 : (minorDelta > 0 ? 1 : 0);
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorLimit = xMajor ? width : height;
    const std::int64_t minorLimit = xMajor ? height : width;

    // The range of steps kLo .. kHi that falls inside the image; all of them when both ends are
    // inside (the common case of a curve's short segments).
    std::int64_t kLo = 0;
    std::int64_t kHi = n - 1;
    const bool bothInside = unsigned(x0) < unsigned(width) && unsigned(y0) < unsigned(height)
                            && unsigned(x1) < unsigned(width) && unsigned(y1) < unsigned(height);
    if (!bothInside) {
        // Steps whose major coordinate lies inside.
        if (majorStep > 0) {
            kLo = std::max<std::int64_t>(kLo, -major0);
            kHi = std::min<std::int64_t>(kHi, majorLimit - 1 - major0);
        } else {
            kLo = std::max<std::int64_t>(kLo, major0 - (majorLimit - 1));
            kHi = std::min<std::int64_t>(kHi, major0);
        }
        if (kLo > kHi)
            return;
        // Steps whose minor coordinate lies inside: the offset q(k) is non-decreasing in k and
        // must stay within [qLo, qHi].
        if (minorStep == 0) {
            if (minor0 < 0 || minor0 >= minorLimit)
                return;
        } else {
            const std::int64_t qLo = minorStep > 0 ? -minor0 : minor0 - (minorLimit - 1);
            const std::int64_t qHi = minorStep > 0 ? minorLimit - 1 - minor0 : minor0;
            if (qHi < 0)
                return;
            // Smallest k with q(k) >= qLo: 2km + n >= 2n·qLo.
            if (qLo > 0)
                kLo = std::max(kLo, ceilDiv(Wide(2) * n * qLo - n, Wide(2) * m));
            // Largest k with q(k) <= qHi: 2km + n < 2n·(qHi + 1).
            kHi = std::min(kHi, ceilDiv(Wide(2) * n * qHi + n, Wide(2) * m) - 1);
            if (kLo > kHi)
                return;
        }
    }

    // The offset and the rounding rest at the first visible step (at step 0: offset 0, rest n).
    std::int64_t minor = minor0;
    std::int64_t rest = n;
    if (kLo > 0) {
        const Wide start = Wide(2) * kLo * m + n;
        minor += minorStep * std::int64_t(start / (2 * n));
        rest = std::int64_t(start % (2 * n));
    }
    const std::int64_t twoN = 2 * n;
    std::int64_t major = major0 + majorStep * kLo;
    const std::int64_t twoM = 2 * m;

    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const std::int64_t stride = image.bytesPerLine() / 4;
    // Pixel steps along the two axes in the image's memory.
    const std::int64_t majorOffset = xMajor ? majorStep : majorStep * stride;
    const std::int64_t minorOffset = xMajor ? minorStep * stride : minorStep;
    std::int64_t at = xMajor ? minor * stride + major : major * stride + minor;

    // Solid lines, which every curve is drawn with, take the loop without the pattern test.
    if (!pattern.period) {
        for (std::int64_t k = kLo; k <= kHi; ++k) {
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
    for (std::int64_t k = kLo; k <= kHi; ++k) {
        if (patternOn(pattern, k))
            bits[at] = pixel;
        at += majorOffset;
        rest += twoM;
        if (rest >= twoN) {
            rest -= twoN;
            at += minorOffset;
        }
    }
}

CopyRegion copyRegion(int targetWidth, int targetHeight, int dx, int dy, int sourceWidth,
                      int sourceHeight, int sx, int sy, int width, int height)
{
    CopyRegion region{0, 0, width, height};
    region.left = std::max({region.left, -std::int64_t(sx), -std::int64_t(dx)});
    region.top = std::max({region.top, -std::int64_t(sy), -std::int64_t(dy)});
    region.right = std::min({region.right, std::int64_t(sourceWidth) - sx, std::int64_t(targetWidth) - dx});
    region.bottom = std::min({region.bottom, std::int64_t(sourceHeight) - sy, std::int64_t(targetHeight) - dy});
    return region;
}

void copy(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int width, int height)
{
    const CopyRegion region = copyRegion(target.width(), target.height(), dx, dy, source.width(),
                                         source.height(), sx, sy, width, height);
    if (region.empty())
        return;
    const auto [left, top, right, bottom] = region;
    const bool same = &source == &target;
    // A copy within one image may overlap: go through a copy of the rows.
    const QImage copy = same ? source.copy() : QImage();
    const QImage &from = same ? copy : source;
    auto *bits = reinterpret_cast<std::uint32_t *>(target.bits());
    const qsizetype stride = target.bytesPerLine() / 4;
    for (std::int64_t row = top; row < bottom; ++row) {
        const auto *in = reinterpret_cast<const std::uint32_t *>(from.constScanLine(int(sy + row)));
        std::uint32_t *out = bits + (dy + row) * stride;
        std::memcpy(out + dx + left, in + sx + left, std::size_t(right - left) * 4);
    }
}

void blendSourceOver(QImage &target, int x, int y, const QImage &source)
{
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = int(std::min<std::int64_t>(source.width(), std::int64_t(target.width()) - x));
    const int bottom = int(std::min<std::int64_t>(source.height(), std::int64_t(target.height()) - y));
    if (left >= right || top >= bottom)
        return;
    auto *bits = reinterpret_cast<std::uint32_t *>(target.bits());
    const qsizetype stride = target.bytesPerLine() / 4;
    for (int row = top; row < bottom; ++row) {
        const auto *in = reinterpret_cast<const std::uint32_t *>(source.constScanLine(row));
        const qsizetype rowStart = (y + row) * stride + x;  // column 0 of the source row
        for (int column = left; column < right; ++column) {
            const std::uint32_t pixel = in[column];
            const std::uint32_t alpha = pixel >> 24;
            std::uint32_t &out = bits[rowStart + column];
            if (alpha == 0xFF)
                out = pixel;
            else if (alpha != 0)
                out = pixel + byteMul(out, 0xFF - alpha);
        }
    }
}

}  // namespace raster
