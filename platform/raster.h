#pragma once
// The pixel writers behind the canvas: fills, 1-pixel lines, copies and text blending on
// premultiplied 32-bit images. They write opaque pixels (text blends onto what is there) and clip
// to the target image; nothing here knows about pens, brushes or fonts.

#include <QImage>

#include <cstdint>

namespace raster {

// On/off runs of a broken line style, starting with "on"; period 0 draws solid.
struct LinePattern {
    const std::uint8_t *runs = nullptr;
    int count = 0;
    int period = 0;
};

// Fills left .. right - 1 × top .. bottom - 1, which must lie inside the image.
void fill(QImage &image, int left, int top, int right, int bottom, std::uint32_t pixel);

// The pixels of the line from (x0, y0) to (x1, y1) with its end left out, clipped to the image.
void line(QImage &image, int x0, int y0, int x1, int y1, std::uint32_t pixel, const LinePattern &pattern);

// The part of a width × height copy from (sx, sy) of the source to (dx, dy) of the target that
// both images hold, in offsets from the copy's top left corner; empty when left >= right or
// top >= bottom.
struct CopyRegion {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};
CopyRegion copyRegion(int targetWidth, int targetHeight, int dx, int dy, int sourceWidth,
                      int sourceHeight, int sx, int sy, int width, int height);

// Copies pixels unchanged; the source may be the target itself.
void copy(QImage &target, int dx, int dy, const QImage &source, int sx, int sy, int width, int height);

// Draws `source` over `target` with its top left corner at (x, y), as QPainter's source-over
// composition of premultiplied pixels does.
void blendSourceOver(QImage &target, int x, int y, const QImage &source);

}  // namespace raster
