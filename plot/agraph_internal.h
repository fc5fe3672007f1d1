#pragma once
// What the plot component's source files share: the fixed colours of painting and the clamping of
// pixel positions for the canvas.

#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace agraph::internal {

inline constexpr TColor darkGrey = RGBToColor(20, 20, 20);
inline constexpr TColor pureBlue = RGBToColor(0, 0, 255);

// Pixel positions are worked out in 64 bits and handed to the canvas clamped to 32 bits, so that
// margins and sizes at the ends of the integer range cannot overflow.
inline int clampInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace agraph::internal
