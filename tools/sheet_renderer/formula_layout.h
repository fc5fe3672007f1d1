#pragma once
// Formula layout: one formula of a sheet, its markup tree, set into boxes. A box has a width, a
// height above the baseline (ascent) and a depth below it (descent) and holds what it draws
// relative to its own origin on the baseline. The page layout (layout.cpp) places these boxes in
// lines, tables and sections.

#include "tools/sheet_renderer/layout_error.h"
#include "tools/sheet_renderer/markup.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sheet {

inline const QString FontFamily = QStringLiteral("Liberation Serif");
inline const QColor Ink(20, 28, 46);
inline const QColor LabelInk(110, 68, 14);

// One thing to draw, relative to the origin of the box that holds it.
struct Prim {
    enum class Type { Text, Rect, Stroke };
    Type type = Type::Text;
    QPointF at;  // Text: the baseline origin
    QString text;
    QFont font;
    QTransform local;   // Text: applied after moving to `at`
    QRectF rect;        // Rect: a filled rectangle, snapped to whole pixels when painted
    QPainterPath path;  // Stroke: a path drawn with a round pen of `width`
    double width = 1;
    QColor colour;
};

struct Box {
    double w = 0;
    double asc = 0;
    double desc = 0;
    double italic = 0;  // how far the last glyph leans out past the width
    bool integral = false;
    std::vector<Prim> prims;

    void put(const Box &child, double dx, double dy)
    {
        for (Prim prim : child.prims) {
            prim.at += QPointF(dx, dy);
            prim.rect.translate(dx, dy);
            prim.path.translate(dx, dy);
            prims.push_back(std::move(prim));
        }
    }
};

struct Ctx {
    double base = 16;  // type size of level 0, pixels
    int level = 0;     // 0 text, 1 script, 2 second-level script
    bool inFraction = false;
    bool bold = false;
    QColor ink = Ink;
    QColor label = LabelInk;

    // Scripts shrink with their level, but no text is ever set below the legible minimum.
    int px() const
    {
        const double scale = level == 0 ? 1.0 : level == 1 ? 0.72 : 0.6;
        return std::max(MinimumTextPx, int(std::lround(base * scale)));
    }
    // A script names its base (S_осн, S_бок): it is set in the base's ink, Cyrillic or not.
    Ctx script() const
    {
        Ctx c = *this;
        c.level = std::min(level + 1, 2);
        c.label = c.ink;
        return c;
    }
};

QFont makeFont(int px, bool italic = false, bool bold = false);
// LayoutError when the font lacks a character of the text.
void checkGlyphs(const QFont &font, const QString &text);
Box textBox(const QString &text, const QFont &font, const QColor &colour);
Prim rectPrim(const QRectF &rect, const QColor &colour);

// The box of a markup node set in the context's size, level and inks.
Box layout(const Node &node, const Ctx &ctx);

}  // namespace sheet
