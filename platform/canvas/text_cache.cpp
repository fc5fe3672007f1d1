/*
 * Keeps one shared cache each for text widths and sprites, and scans an image's alpha for its
 * inked bounds.
 */
#include "platform/canvas/text_cache_p.h"

#include <algorithm>
#include <cstdint>

namespace canvas_detail {

TextCache<int> &textWidths()
{
    static TextCache<int> cache;
    return cache;
}

TextCache<TextSprite> &textSprites()
{
    static TextCache<TextSprite> cache;
    return cache;
}

QRect inkOf(const QImage &image)
{
    // Starts inside out, so the first inked pixel sets all four bounds.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both corners are inclusive: ink from x 2 to 5 gives a width of 4.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace canvas_detail
