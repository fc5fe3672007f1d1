#pragma once
// The pen, brush and font a canvas draws with.

#include "platform/canvas/color.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace Graphics {
Q_NAMESPACE
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
}  // namespace Graphics

// The types are reachable by their plain names; their enumerators are spelt Graphics::psDot, or
// brought in by a source file's own `using enum Graphics::TPenStyle;`, so that no includer finds
// names such as psClear or fsBold in the global namespace.
using Graphics::TBrushStyle;
using Graphics::TFontStyle;
using Graphics::TPenStyle;

// Lines are drawn 1 pixel wide whatever Width says (at a device ratio above 1: the one whole
// number of device pixels platform/canvas/device_mapping_p.h gives); Width is kept for the callers that set it.
// The broken styles repeat along the line from its first pixel: psDot sets every other pixel,
// psDash runs 6 on and 2 off, psDashDot 6, 2, 1, 2 and psDashDotDot 6, 2, 1, 2, 1, 2. psClear draws
// nothing; psInsideFrame draws solid.
struct TPen {
    TColor Color = Graphics::clBlack;
    int Width = 1;
    TPenStyle Style = Graphics::psSolid;
};

struct TBrush {
    TColor Color = Graphics::clWhite;
    TBrushStyle Style = Graphics::bsSolid;
};

// The default font is "Liberation Sans" of 11 pixels, the counterpart of the platform's 8-point
// sans serif: its text height is 13 pixels.
struct TFont {
    QString Name = QStringLiteral("Liberation Sans");
    int Height = 11;  // em size in pixels
    TColor Color = Graphics::clWindowText;
    unsigned Style = 0;  // TFontStyle bits

    // The size in points at 96 pixels per inch.
    int Size() const;
    void SetSize(int points);
};
