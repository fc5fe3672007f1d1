#pragma once
// Writing what a canvas recorded into pixels.

#include "platform/canvas/raster_p.h"
#include "platform/canvas/recording_p.h"

#include <cstdint>

namespace canvas_detail {

// Writes the recording into the view, over what the view holds. The view is in device pixels; the
// recording's logical coordinates are mapped to them as `map` says.
void play(const raster::View &view, const Recording &recording, const DeviceMapping &map);
// The recording's starting fill: the view's rectangle but for what a copy overwrites later.
void startFill(const raster::View &view, const Recording &recording, const DeviceMapping &map);

// The on/off runs of a broken line style in device pixels: ratio × the logical runs, rounded at
// their cumulative ends, over as many logical periods (at most 4) as it takes for the device
// period to be whole; empty (solid) for the styles that are not broken.
struct DevicePattern {
    DevicePattern() = default;
    DevicePattern(const DevicePattern &) = delete;  // `pattern` points into `runs`
    DevicePattern &operator=(const DevicePattern &) = delete;
    std::uint8_t runs[24] = {};
    raster::LinePattern pattern;
};
void devicePattern(TPenStyle style, const DeviceMapping &map, DevicePattern &out);

}  // namespace canvas_detail
