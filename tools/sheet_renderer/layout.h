#pragma once
// Typesetting of a formula sheet: boxes with a width, a height above the baseline (ascent) and a
// depth below it (descent), holding what they draw relative to their own origin on the baseline.
// Text is rasterised by Qt in "Liberation Serif" (Times-metric, with Cyrillic and Greek); fraction
// bars, radicals, stretched delimiters, arrows and the few symbols the font lacks are drawn here.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QTransform>

#include <string>
#include <vector>

#include "tools/sheet_renderer/layout_error.h"
#include "tools/sheet_renderer/markup.h"

namespace sheet {

// Largest scale a sheet is rendered at: the pictures for screens of two device pixels a pixel.
constexpr int MaxScale = 2;

// Renders `sheet` into a width × height picture, its content kept within the top `areaHeight`
// rows (the rows below stay plain paper: the page's file-name box covers them). The largest type
// size at which everything fits is chosen; LayoutError when nothing fits or a character is
// missing from the font. At `scale` 2 the picture has twice the pixels each way: the same layout,
// worked out in the picture's own pixels, drawn at twice the resolution (text set at twice its
// size, not enlarged).
QImage RenderSheet(const Sheet &sheet, int width, int height, int areaHeight, int scale = 1);

// The type size of the body text (pixels) that RenderSheet chooses for `sheet` with the same
// arguments: the largest at which everything fits.
int SheetTypeSize(const Sheet &sheet, int width, int height, int areaHeight);

// One run of text as RenderSheet sets it: drawn with `font` and `colour` at the origin of
// `transform`, which maps it onto the picture; `bounds` is its inked area there. `pixelSize` is
// the size it is seen at: the font's, scaled by the transform where a sign is stretched.
struct SheetText {
    std::string text;
    double pixelSize = 0;
    QFont font;
    QColor colour;
    QTransform transform;
    QRectF bounds;
};

// The texts of the picture RenderSheet makes of `sheet` with the same arguments.
std::vector<SheetText> SheetTexts(const Sheet &sheet, int width, int height, int areaHeight);

}  // namespace sheet
