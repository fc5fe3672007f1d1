/*
 * Turns colour values into drawable RGB and converts them to and from text, using two constant
 * tables and no changing state. A value with high byte 0xFF takes its RGB from the first table by
 * its low byte, while any other is only masked. The name table serves both text directions, so a
 * name written by one function is read back by the other to the same value; colours without a name
 * go through eight hexadecimal digits.
 */
#include "platform/canvas/color.h"

#include <array>

namespace {

// Fixed RGB values of the system colours, indexed by the low byte (the standard desktop scheme).
constexpr std::array<TColor, 31> systemColors = {
    RGBToColor(200, 200, 200),  // clScrollBar
    RGBToColor(0, 0, 0),        // clBackground
    RGBToColor(153, 180, 209),  // clActiveCaption
    RGBToColor(191, 205, 219),  // clInactiveCaption
    RGBToColor(240, 240, 240),  // clMenu
    RGBToColor(255, 255, 255),  // clWindow
    RGBToColor(100, 100, 100),  // clWindowFrame
    RGBToColor(0, 0, 0),        // clMenuText
    RGBToColor(0, 0, 0),        // clWindowText
    RGBToColor(0, 0, 0),        // clCaptionText
    RGBToColor(180, 180, 180),  // clActiveBorder
    RGBToColor(244, 247, 252),  // clInactiveBorder
    RGBToColor(171, 171, 171),  // clAppWorkSpace
    RGBToColor(0, 120, 215),    // clHighlight
    RGBToColor(255, 255, 255),  // clHighlightText
    RGBToColor(240, 240, 240),  // clBtnFace
    RGBToColor(160, 160, 160),  // clBtnShadow
    RGBToColor(109, 109, 109),  // clGrayText
    RGBToColor(0, 0, 0),        // clBtnText
    RGBToColor(0, 0, 0),        // clInactiveCaptionText
    RGBToColor(255, 255, 255),  // clBtnHighlight
    RGBToColor(105, 105, 105),  // cl3DDkShadow
    RGBToColor(227, 227, 227),  // cl3DLight
    RGBToColor(0, 0, 0),        // clInfoText
    RGBToColor(255, 255, 225),  // clInfoBk
    RGBToColor(0, 0, 0),        // (unused index)
    RGBToColor(0, 102, 204),    // clHotLight
    RGBToColor(185, 209, 234),  // clGradientActiveCaption
    RGBToColor(215, 228, 242),  // clGradientInactiveCaption
    RGBToColor(0, 120, 215),    // clMenuHighlight
    RGBToColor(240, 240, 240),  // clMenuBar
};

struct ColorName {
    TColor color;
    const char *name;
};

// Both directions search from the top, so a second name for a value already listed could be read
// but would never be written. clLtGray and clDkGray equal clSilver and clGray and are written
// under those names.
constexpr ColorName colorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

}  // namespace

TColor ColorToRGB(TColor color)
{
    // The two middle bytes are ignored: 0xFF00000F gives index 15, which is (240, 240, 240). An
    // index above 30 gives black instead of reading past the table.
    if ((color & 0xFF000000u) == clSystemColor) {
        const TColor index = color & 0xFFu;
        return index < systemColors.size() ? systemColors[index] : clBlack;
    }
    return color & 0x00FFFFFFu;
}

QString ColorToString(TColor color)
{
    for (const ColorName &entry : colorNames)
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    // Padding to eight digits keeps the high byte visible: RGB (1, 2, 171) becomes $00AB0201, and
    // system index 25, which has no name, becomes $FF000019.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// Names are tried before numbers, ignoring case and outer spaces. A system colour's name yields
// its index value, not RGB, so the result still needs ColorToRGB before its channels are used.
bool StringToColor(const QString &text, TColor &color)
{
    const QString trimmed = text.trimmed();
    for (const ColorName &entry : colorNames) {
        if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            color = entry.color;
            return true;
        }
    }
    bool ok = false;
    qulonglong value = 0;
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toULongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toULongLong(&ok, 16);
    else
        value = trimmed.toULongLong(&ok, 10);
    // Parsing in 64 bits lets $100000000 be recognised as too large and refused rather than cut
    // down to 0. Empty text fails here too, and on failure the caller's color keeps its old value.
    if (!ok || value > 0xFFFFFFFFull)
        return false;
    color = TColor(value);
    return true;
}
