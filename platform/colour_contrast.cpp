#include "platform/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {
namespace {

// One sRGB channel made linear; channels outside 0 … 255 count as their nearest end.
long double linear(int channel)
{
    const long double c = std::clamp(channel, 0, 255) / 255.0L;
    return c <= 0.04045L ? c / 12.92L : std::pow((c + 0.055L) / 1.055L, 2.4L);
}

}  // namespace

long double Luminance(Rgb colour)
{
    return 0.2126L * linear(colour.red) + 0.7152L * linear(colour.green) + 0.0722L * linear(colour.blue);
}

long double Ratio(Rgb a, Rgb b)
{
    const long double la = Luminance(a);
    const long double lb = Luminance(b);
    return (std::max(la, lb) + 0.05L) / (std::min(la, lb) + 0.05L);
}

}  // namespace contrast
