#pragma once
// Colours as the plot component and the window descriptions give them, and their names.

#include <QString>

#include <cstdint>

// A colour: red in the lowest byte, then green, then blue. A value whose high byte is 0xFF names a
// system colour by its index in the low byte (clBtnFace, clMenu ...); it is resolved to RGB only
// when something is drawn with it (ColorToRGB).
using TColor = std::uint32_t;

constexpr TColor RGBToColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor color)
{
    return int(color & 0xFF);
}
constexpr int GetGValue(TColor color)
{
    return int((color >> 8) & 0xFF);
}
constexpr int GetBValue(TColor color)
{
    return int((color >> 16) & 0xFF);
}

// The named colours, spelt Graphics::clWhite, Graphics::clBtnFace ..., so that no includer finds
// such short names in the global namespace.
namespace Graphics {
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;
}  // namespace Graphics

// The RGB value a colour is drawn with. System colours take fixed values (those of the standard
// desktop scheme: clBtnFace and clMenu are (240, 240, 240), clWindowText is black); any other value
// keeps its low three bytes.
TColor ColorToRGB(TColor color);

// The text form of a colour, as window descriptions store it: the platform's name where the colour
// has one (clWhite, clMenu ...), otherwise "$00BBGGRR" in hexadecimal.
QString ColorToString(TColor color);
// Reads a name or a "$"-prefixed hexadecimal value (also a plain decimal number); false if the text
// is neither.
bool StringToColor(const QString &text, TColor &color);
