#pragma once
// Writing what a canvas recorded into pixels.

#include "platform/raster.h"
#include "platform/recording.h"

namespace canvas_detail {

// Writes the recording into the view, over what the view holds.
void play(const raster::View &view, const Recording &recording);
// The recording's starting fill: the view's rectangle but for what a copy overwrites later.
void startFill(const raster::View &view, const Recording &recording);

}  // namespace canvas_detail
