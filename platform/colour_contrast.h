#pragma once
// The contrast of two colours as the Web Content Accessibility Guidelines measure it: the ratio
// of their relative luminances, each plus 0.05, from 1 (the same) to 21 (black on white). Large
// text reads at 3 : 1 and above.

namespace contrast {

struct Rgb {
    int red = 0;  // 0 … 255 each
    int green = 0;
    int blue = 0;
};

// The relative luminance of an sRGB colour, 0 (black) … 1 (white).
long double Luminance(Rgb colour);
long double Ratio(Rgb a, Rgb b);

// The least contrast at which a caption is readable.
constexpr long double Readable = 3.0L;

}  // namespace contrast
