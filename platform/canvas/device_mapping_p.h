#pragma once
// Where a canvas's logical pixels land on a screen with more device pixels to the logical one.
//
// Everything a canvas is told (sizes, rectangles, line ends, text positions) stays in logical
// pixels; the picture is written at `ratio` device pixels to the logical one:
// - an edge between logical pixels, x, lies at device edge floor(x·ratio + 1/2): a bitmap of
//   w logical pixels is edge(w) device pixels wide, a fill, a copy and a clipping rectangle cover
//   the device pixels from the edge of their first logical pixel up to (not including) the edge
//   after their last one, so rectangles side by side tile without a gap or an overlap;
// - a 1-pixel line is `pen` device pixels wide, ratio rounded (1.25 → 1, 1.5 and 2 → 2, 3 → 3),
//   the same everywhere, so parallel grid lines never come out 1 and 2 pixels wide by turns. Its
//   logical pixel x is drawn as the pen × pen block of device pixels whose top left corner is
//   anchor(x) = floor((x + 1/2)·ratio − pen/2 + 1/2): centred on where ratio × the logical pixel's
//   centre lies, rounded to whole device pixels. A line runs between the anchors of its ends (the
//   end left out, as at ratio 1), `pen` parallel 1-pixel lines side by side across its major
//   axis. A single pixel, and a fill only one logical pixel thin (the sides of a frame), are drawn
//   the same way in their thin direction, so frames and lines match;
// - the runs of a broken line (the dotted grid's dots) are ratio × their logical length, rounded
//   at their cumulative ends along the device line; where ratio × the period is whole (1.5, 2, 3)
//   every dot lies exactly at ratio × its logical place and has the same length;
// - a text is set at ratio × its pixel size and placed with its cell's corner at the device edge
//   of its logical corner; its measured width and height stay logical;
// - clipping is to device rectangles mapped as above: a line a pen wider than its logical pixel
//   (ratio 1.5) is cut at the clip's device edge.
// At ratio 1 every mapping is the identity, and the canvas draws exactly as it always did.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace canvas_detail {

struct DeviceMapping {
    // The ratios a canvas takes; anything else (below 1, not a number, absurdly high) is brought
    // into this range, so that a bitmap never grows beyond 16 × its logical area.
    static constexpr long double minRatio = 1;
    static constexpr long double maxRatio = 4;
    // The ratio is kept in 1/65536ths, so that every mapping is exact integer arithmetic (and
    // cheap: a curve maps four ends a segment). The ratios screens use (1.25, 1.5, 1.75, 2 ...)
    // are exact so; any other is off by less than 1/131072, less than 0.1 pixel across 10 000.
    static constexpr int fractionBits = 16;
    static constexpr std::int64_t one = std::int64_t(1) << fractionBits;

    std::int64_t fixed = one;  // ratio × 65536
    long double ratio = 1;     // fixed / 65536, exactly
    int pen = 1;

    static DeviceMapping forRatio(double wanted)
    {
        DeviceMapping map;
        const long double r = std::isnan(wanted) ? minRatio
                                                 : std::clamp<long double>(wanted, minRatio, maxRatio);
        map.fixed = std::int64_t(std::floor(r * one + 0.5L));
        map.ratio = static_cast<long double>(map.fixed) / one;
        map.pen = int((map.fixed + one / 2) >> fractionBits);
        return map;
    }

    bool identity() const { return fixed == one; }
    bool operator==(const DeviceMapping &other) const { return fixed == other.fixed; }

    // Logical coordinates are ints, so |x| · fixed stays below 2^51: no product overflows, and
    // the arithmetic shifts are floor divisions.
    std::int64_t edge(std::int64_t x) const { return (x * fixed + one / 2) >> fractionBits; }
    std::int64_t anchor(std::int64_t x) const
    {
        // floor(((2x + 1)·ratio − pen + 1) / 2)
        return ((2 * x + 1) * fixed - (std::int64_t(pen) - 1) * one) >> (fractionBits + 1);
    }
    // The device pixel under the logical pixel's centre.
    std::int64_t centre(std::int64_t x) const { return ((2 * x + 1) * fixed) >> (fractionBits + 1); }
    // A logical size in device pixels, within int.
    int size(int logical) const { return int(std::clamp<std::int64_t>(edge(logical), 0, INT32_MAX)); }
};

}  // namespace canvas_detail
