#pragma once
// The pixel writers behind the canvas: fills, 1-pixel lines, copies and text blending on
// premultiplied 32-bit pixels. They write opaque pixels (text blends onto what is there) and clip
// to a rectangle of the target; nothing here knows about pens, brushes or fonts.
//
// A View is where the pixels go: the target's memory, looked up once, the index of the view's
// pixel (0, 0) in it and the rectangle of view coordinates that may be written. A view may be
// offset into its target (a picture drawn straight into the part of another image it is copied
// to); coordinates outside the rectangle never touch memory.

#include <QImage>

#include <cstdint>

namespace raster {

struct View {
    std::uint32_t *bits = nullptr;
    std::int64_t stride = 0;                       // pixels per row of the target
    std::int64_t origin = 0;                       // index in bits of the view's pixel (0, 0)
    int left = 0, top = 0, right = 0, bottom = 0;  // writable: left .. right - 1 × top .. bottom - 1

    bool empty() const { return left >= right || top >= bottom; }
    // Only for a pixel the view may write.
    std::uint32_t *at(std::int64_t x, std::int64_t y) const { return bits + (origin + y * stride + x); }
};

// The whole image, writable; the memory is detached from any copy of the image first.
View viewOf(QImage &image);

// Pixels to read from: the whole of an image.
struct Source {
    const std::uint32_t *bits = nullptr;
    std::int64_t stride = 0;
    int width = 0, height = 0;
    const std::uint32_t *at(std::int64_t x, std::int64_t y) const { return bits + (y * stride + x); }
};
Source sourceOf(const QImage &image);

// On/off runs of a broken line style, starting with "on"; period 0 draws solid.
struct LinePattern {
    const std::uint8_t *runs = nullptr;
    int count = 0;
    int period = 0;
};

// Fills left .. right - 1 × top .. bottom - 1, clipped to the view.
void fill(const View &view, int left, int top, int right, int bottom, std::uint32_t pixel);

// One pixel, if the view may write it.
void setPixel(const View &view, int x, int y, std::uint32_t pixel);

// The pixels of the line from (x0, y0) to (x1, y1) with its end left out, clipped to the view:
// the same pixels as the unclipped line has there.
void line(const View &view, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
          std::uint32_t pixel, const LinePattern &pattern);

// line() for its common case, a solid line whose ends both lie inside the view: the same pixels,
// without the clipping arithmetic, and inline for the many short segments of a curve.
inline void solidLineInside(const View &view, int x0, int y0, int x1, int y1, std::uint32_t pixel)
{
    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t n = xMajor ? adx : ady, m = xMajor ? ady : adx;
    const std::int64_t stepX = dx < 0 ? -1 : (dx > 0 ? 1 : 0);
    const std::int64_t stepY = dy < 0 ? -view.stride : (dy > 0 ? view.stride : 0);
    const std::int64_t majorOffset = xMajor ? stepX : stepY;
    const std::int64_t minorOffset = xMajor ? stepY : stepX;
    std::int64_t at = view.origin + y0 * view.stride + x0;
    std::int64_t rest = n;
    for (std::int64_t k = 0; k < n; ++k) {
        view.bits[at] = pixel;
        at += majorOffset;
        rest += 2 * m;
        if (rest >= 2 * n) {
            rest -= 2 * n;
            at += minorOffset;
        }
    }
}

inline bool insideView(const View &view, int x, int y)
{
    return x >= view.left && x < view.right && y >= view.top && y < view.bottom;
}

// The part of a width × height copy from (sx, sy) of the source to (dx, dy) of the target that
// both hold (the target given as the rectangle it may write), in offsets from the copy's top left
// corner; empty when left >= right or top >= bottom.
struct CopyRegion {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};
CopyRegion copyRegion(int targetLeft, int targetTop, int targetRight, int targetBottom, int dx, int dy,
                      int sourceWidth, int sourceHeight, int sx, int sy, int width, int height);

// Copies pixels unchanged, clipped to the view and the source; the two may share memory (the
// source is read as it was before the copy).
void copy(const View &target, int dx, int dy, const Source &source, int sx, int sy, int width, int height);

// Draws `source` over the view with its top left corner at (x, y), as QPainter's source-over
// composition of premultiplied pixels does.
void blendSourceOver(const View &target, int x, int y, const Source &source);

}  // namespace raster
