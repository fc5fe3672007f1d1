// Longer than most files (about 550 lines), kept whole on purpose: one box builder for each kind of
// markup node and the symbols the font lacks, all on the same few private helpers (text boxes,
// strokes, the maths axis), which nothing else uses.

#include "tools/sheet_renderer/formula_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sheet {

// Turns a formula's markup tree into boxes of text, filled rectangles and strokes. layout picks a
// builder by node kind. A builder with child nodes calls layout for them first and places the
// results by their measured sizes, so type size and ink travel down in Ctx and finished boxes come
// back up. y grows downwards from the baseline, so raising a child takes a negative offset, while
// asc and desc are distances counted up and down from the baseline. Text is checked against the
// font before it becomes a Prim, so a missing character ends the layout with a LayoutError.
QFont makeFont(int px, bool italic, bool bold)
{
    QFont font(FontFamily);
    font.setPixelSize(px);
    font.setItalic(italic);
    font.setBold(bold);
    // NoFontMerging stops Qt from borrowing a missing glyph from another font, which would bring
    // in different metrics without notice; checkGlyphs reports such characters instead.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    font.setKerning(true);
    return font;
}

// Walks whole code points rather than UTF-16 units, so a character stored as a surrogate pair is
// looked up once, as itself. Empty text passes.
void checkGlyphs(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    for (const char32_t c : text.toUcs4()) {
        if (c == ' ')
            continue;
        if (!metrics.inFontUcs4(uint(c)))
            throw LayoutError("the character U+" + QString::number(uint(c), 16).toUpper().toStdString()
                              + " is not in " + FontFamily.toStdString());
    }
}

namespace {

// The height of the maths axis (the middle of the minus sign) above the baseline.
double axisHeight(int px)
{
    // The ink rectangle of the minus sign lies above the baseline, where y is negative, hence the
    // sign change: a centre at y = -4 gives an axis height of 4.
    return -QFontMetricsF(makeFont(px)).tightBoundingRect(QString(QChar(0x2212))).center().y();
}

double ruleThickness(int px)
{
    return px < 23 ? 1.0 : 2.0;
}

}  // namespace

// The width is the advance, but the height and depth come from the ink, so "a" gives a lower box
// than "b" in the same font. Callers that need an even line height must set a minimum themselves,
// as casesBox does.
Box textBox(const QString &text, const QFont &font, const QColor &colour)
{
    checkGlyphs(font, text);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    Box box;
    box.w = metrics.horizontalAdvance(text);
    box.asc = std::max(0.0, -ink.top());
    box.desc = std::max(0.0, ink.bottom());
    if (font.italic())
        box.italic = std::max(0.0, ink.right() - box.w);
    Prim prim;
    prim.type = Prim::Type::Text;
    prim.text = text;
    prim.font = font;
    prim.colour = colour;
    box.prims.push_back(std::move(prim));
    return box;
}

Prim rectPrim(const QRectF &rect, const QColor &colour)
{
    Prim prim;
    prim.type = Prim::Type::Rect;
    prim.rect = rect;
    prim.colour = colour;
    return prim;
}

namespace {

Prim strokePrim(const QPainterPath &path, double width, const QColor &colour)
{
    Prim prim;
    prim.type = Prim::Type::Stroke;
    prim.path = path;
    prim.width = width;
    prim.colour = colour;
    return prim;
}

// Sets the children side by side on one baseline. The row takes over the lean of its last child,
// and an empty row gives an empty box.
Box rowBox(const std::vector<Node> &children, const Ctx &ctx)
{
    Box box;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Box child = layout(children[i], ctx);
        box.put(child, box.w, 0);
        box.w += child.w;
        box.asc = std::max(box.asc, child.asc);
        box.desc = std::max(box.desc, child.desc);
        box.italic = child.italic;
        // A row holding nothing but an integral sign still counts as one, so scriptsBox places its
        // limits correctly through the wrapping row.
        box.integral = children.size() == 1 && child.integral;
        // An italic letter followed by an upright sign gets its lean as extra room; followed by
        // a root sign, a thin space more, or the lean would touch the sign's tick (a√2).
        if (child.italic > 0 && i + 1 < children.size() && children[i + 1].kind == Node::Kind::Glyphs
            && children[i + 1].style == Node::Style::Upright) {
            box.w += child.italic;
            // The lean is now part of the width; left in place it would be counted a second time
            // by whoever reads the box.
            box.italic = 0;
        } else if (i + 1 < children.size() && children[i + 1].kind == Node::Kind::Root
                   && children[i].kind == Node::Kind::Glyphs && children[i].style == Node::Style::Italic) {
            box.w += child.italic + 0.1 * ctx.px();
            box.italic = 0;
        }
    }
    return box;
}

Box fractionBox(const Node &node, const Ctx &ctx)
{
    // A fraction in running text keeps the text size, one inside a fraction is set as a script;
    // one in an exponent (a^{k/n}) stays at the exponent's size, the smallest that reads well.
    Ctx inner = ctx;
    if (ctx.level == 0 && ctx.inFraction)
        inner = ctx.script();
    inner.inFraction = true;
    const Box num = layout(node.children[0], inner);
    const Box den = layout(node.children[1], inner);
    const int px = ctx.px();
    const double axis = axisHeight(px);
    const double t = ruleThickness(px);
    const double gap = std::max(2.0, 0.13 * px);
    const double pad = 0.12 * px;
    Box box;
    box.w = std::max(num.w, den.w) + 2 * pad;
    // Baseline of the numerator above that of the fraction, chosen so that its lowest ink clears
    // the bar by the gap. With axis 4, bar 1, gap 2.08 and a numerator depth of 3, up is 9.58: the
    // ink ends 6.58 above the baseline and the bar's top edge is at 4.5.
    const double up = axis + t / 2 + gap + num.desc;
    const double down = -axis + t / 2 + gap + den.asc;
    box.put(num, (box.w - num.w) / 2, -up);
    box.put(den, (box.w - den.w) / 2, down);
    box.prims.push_back(rectPrim(QRectF(pad * 0.4, -axis - t / 2, box.w - pad * 0.8, t), ctx.ink));
    box.asc = up + num.asc;
    box.desc = down + den.desc;
    return box;
}

// Draws the sign to fit the body, with an optional second child as the index. The body's lean goes
// into the width under the bar, so the box itself reports none.
Box rootBox(const Node &node, const Ctx &ctx)
{
    const Box body = layout(node.children[0], ctx);
    const int px = ctx.px();
    const double t = ruleThickness(px);
    const double gap = 0.12 * px + 1;
    // The y of the bar's centre line. The floor of 0.68 px keeps roots over low letters as tall as
    // those over ordinary ones. At 16 px with a body ascent of 11: -(11 + 2.92 + 0.5) = -14.42.
    const double top = -(std::max(body.asc, 0.68 * px) + gap + t / 2);
    const double bottom = std::max(body.desc, 0.05 * px);
    const double height = bottom - top;
    const double signWidth = 0.42 * px + 0.08 * height;

    Box index;
    double shift = 0;
    double indexBaseline = 0;
    if (node.children.size() > 1) {
        index = layout(node.children[1], ctx.script());
        indexBaseline = bottom - 0.6 * height - index.desc;
        // Moves the whole sign right when the index is too wide for the space over the tick. With
        // signWidth 8, index width 6 and 16 px the shift is 6 - 3.6 + 0.8 = 3.2, and the index
        // then starts at 3.2 + 3.6 - 6 = 0.8, inside the box.
        shift = std::max(0.0, index.w - 0.45 * signWidth + 0.05 * px);
    }
    const double x0 = shift;
    // The sign is three paths because a Prim has a single pen width and the down stroke is the
    // thick one. Neighbouring paths share their end points, so a change to one end must be made in
    // both.
    QPainterPath tick;
    tick.moveTo(x0 + 0.02 * signWidth, bottom - 0.40 * height);
    tick.lineTo(x0 + 0.22 * signWidth, bottom - 0.48 * height);
    QPainterPath down;
    down.moveTo(x0 + 0.22 * signWidth, bottom - 0.48 * height);
    down.lineTo(x0 + 0.52 * signWidth, bottom);
    QPainterPath up;
    up.moveTo(x0 + 0.52 * signWidth, bottom);
    up.lineTo(x0 + signWidth, top);

    Box box;
    if (node.children.size() > 1)
        box.put(index, x0 + 0.45 * signWidth - index.w, indexBaseline);
    box.prims.push_back(strokePrim(tick, t * 1.1, ctx.ink));
    box.prims.push_back(strokePrim(down, t * 1.9, ctx.ink));
    box.prims.push_back(strokePrim(up, t * 1.05, ctx.ink));
    const double bodyX = x0 + signWidth + 0.1 * px;
    box.put(body, bodyX, 0);
    box.w = bodyX + body.w + body.italic + 0.06 * px;
    // The bar is measured from box.w as it stands here; the extra 0.04 px is added afterwards, so
    // that it stays blank space after the bar.
    box.prims.push_back(rectPrim(
        QRectF(x0 + signWidth - t * 0.3, top - t / 2, box.w - (x0 + signWidth) + t * 0.3, t), ctx.ink));
    box.w += 0.04 * px;
    box.asc = -top + t / 2 + 1;
    if (node.children.size() > 1)
        box.asc = std::max(box.asc, -indexBaseline + index.asc);
    box.desc = bottom + t;
    return box;
}

// The children have fixed places: 0 the base, 1 the superscript, 2 the subscript. A node with only
// a subscript must therefore still have something in place 1.
Box scriptsBox(const Node &node, const Ctx &ctx)
{
    const Box base = layout(node.children[0], ctx);
    const Ctx small = ctx.script();
    const Box sup = node.hasSup ? layout(node.children[1], small) : Box{};
    const Box sub = node.hasSub ? layout(node.children[2], small) : Box{};
    const double px = ctx.px();
    const double spx = small.px();
    double up = 0;
    double down = 0;
    double supX = base.w + base.italic + 0.04 * px;
    double subX = base.w + 0.03 * px;
    if (base.integral) {
        // Limits of an integral follow the ends of the sign: the upper one rises a tenth of its
        // ascent above the top, the lower one hangs half its depth below the bottom and is pulled
        // back to the left.
        up = base.asc - sup.asc * 0.9;
        down = base.desc - sub.desc * 0.5;
        supX = base.w + base.italic + 0.03 * px;
        subX = base.w - 0.12 * px;
    } else {
        up = std::max({base.asc - 0.36 * spx, 0.40 * px, sup.desc + 0.12 * px});
        down = std::max({base.desc + 0.05 * px, node.hasSup ? 0.24 * px : 0.16 * px, sub.asc - 0.36 * px});
        if (node.hasSup && node.hasSub) {
            // The space between the bottom of the superscript and the top of the subscript. At 20
            // px it must be 4: with up 8, sup.desc 1, sub.asc 8 and down 4.8 it is 7 - 3.2 = 3.8,
            // so the subscript drops by another 0.2. The superscript does not move.
            const double clearance = (up - sup.desc) - (sub.asc - down);
            if (clearance < 0.2 * px)
                down += 0.2 * px - clearance;
        }
    }
    Box box;
    box.put(base, 0, 0);
    box.w = base.w;
    box.asc = base.asc;
    box.desc = base.desc;
    if (node.hasSup) {
        box.put(sup, supX, -up);
        box.w = std::max(box.w, supX + sup.w);
        box.asc = std::max(box.asc, up + sup.asc);
        box.italic = sup.italic;
    }
    if (node.hasSub) {
        box.put(sub, subX, down);
        box.w = std::max(box.w, subX + sub.w);
        box.desc = std::max(box.desc, down + sub.desc);
    }
    box.w += 0.04 * px;
    return box;
}

// Puts an arrow over the body, moved right by half the lean to follow a slanted letter. Low
// letters are treated as 0.66 px high, so arrows over them sit level.
Box vectorBox(const Node &node, const Ctx &ctx)
{
    const Box body = layout(node.children[0], ctx);
    const double px = ctx.px();
    const double t = ruleThickness(int(px));
    const double y = -(std::max(body.asc, 0.66 * px) + 0.16 * px);
    const double x1 = 0.08 * px + body.italic * 0.5;
    const double x2 = std::max(body.w, 0.5 * px) + body.italic * 0.5;
    QPainterPath shaft;
    shaft.moveTo(x1, y);
    shaft.lineTo(x2 - 0.04 * px, y);
    QPainterPath head;
    head.moveTo(x2 - 0.2 * px, y - 0.12 * px);
    head.lineTo(x2, y);
    head.lineTo(x2 - 0.2 * px, y + 0.12 * px);
    // Starting from a copy keeps the body's drawing, depth and lean; only the width and ascent
    // change for the arrow.
    Box box = body;
    box.prims.push_back(strokePrim(shaft, t, ctx.ink));
    box.prims.push_back(strokePrim(head, t, ctx.ink));
    box.w = std::max(body.w, x2 + 0.04 * px);
    box.asc = -y + 0.14 * px;
    return box;
}

// A delimiter tall enough for content reaching `asc` above and `desc` below the baseline.
Box delimiterBox(const std::string &which, double asc, double desc, const Ctx &ctx)
{
    Box box;
    // An empty name means no delimiter on that side; the zero-width box lets delimitedBox treat
    // both sides alike.
    if (which.empty())
        return box;
    const int px = ctx.px();
    const double axis = axisHeight(px);
    // The delimiter is symmetric about the axis, so the side that reaches further sets both
    // halves. At 16 px with axis 4, asc 20 and desc 8 the reaches are 16 and 12, so need is 32 +
    // 1.92 = 33.92.
    const double need = 2 * std::max(asc - axis, desc + axis) + 0.12 * px;
    const QString glyph = QString::fromUtf8(which.c_str());
    if (glyph == "|") {
        const double half = std::max(need, 0.9 * px) / 2;
        const double t = ruleThickness(px);
        box.w = 0.3 * px;
        box.prims.push_back(rectPrim(QRectF(0.15 * px - t / 2, -axis - half, t, 2 * half), ctx.ink));
        box.asc = axis + half;
        box.desc = half - axis;
        return box;
    }
    const QFont normal = makeFont(px);
    const double normalHeight = QFontMetricsF(normal).tightBoundingRect(glyph).height();
    if (need <= normalHeight * 1.04)
        return textBox(glyph, normal, ctx.ink);
    const double k = need / normalHeight;
    // The type size grows by at most 1.35 times and the vertical stretch below supplies the rest,
    // so a tall delimiter does not become equally wide and heavy. At 16 px the largest font is 22
    // px.
    const QFont font = makeFont(int(std::lround(px * std::min(k, 1.35))));
    checkGlyphs(font, glyph);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(glyph);
    const double sy = need / ink.height();
    Prim prim;
    prim.type = Prim::Type::Text;
    prim.text = glyph;
    prim.font = font;
    prim.colour = ctx.ink;
    // Stretches only in height and moves the centre of the ink to the axis: y = center becomes sy
    // * center - axis - sy * center = -axis. Box::put changes only `at`, so this holds wherever
    // the box is placed.
    prim.local = QTransform(1, 0, 0, sy, 0, -axis - sy * ink.center().y());
    box.prims.push_back(std::move(prim));
    box.w = metrics.horizontalAdvance(glyph);
    box.asc = axis + need / 2;
    box.desc = need / 2 - axis;
    return box;
}

Box delimitedBox(const Node &node, const Ctx &ctx)
{
    const Box body = layout(node.children[0], ctx);
    const Box left = delimiterBox(node.text, body.asc, body.desc, ctx);
    const Box right = delimiterBox(node.text2, body.asc, body.desc, ctx);
    Box box;
    box.put(left, 0, 0);
    box.put(body, left.w, 0);
    box.put(right, left.w + body.w + body.italic, 0);
    box.w = left.w + body.w + body.italic + right.w;
    box.asc = std::max({left.asc, body.asc, right.asc});
    box.desc = std::max({left.desc, body.desc, right.desc});
    return box;
}

// Stacks the lines, centres the stack on the axis and fits one left brace to it. The lines are set
// first, because the brace needs their total height.
Box casesBox(const Node &node, const Ctx &ctx)
{
    std::vector<Box> lines;
    double height = 0;
    const double px = ctx.px();
    const double gap = 0.22 * px;
    for (const Node &line : node.children) {
        Box b = layout(line, ctx);
        // Minimum ascent and depth keep the line spacing even when a line holds only low letters:
        // at 20 px each line takes at least 14 above and 4 below.
        b.asc = std::max(b.asc, 0.7 * px);
        b.desc = std::max(b.desc, 0.2 * px);
        height += b.asc + b.desc;
        lines.push_back(std::move(b));
    }
    height += gap * double(lines.size() - 1);
    const double axis = axisHeight(int(px));
    // Two such lines with a gap of 4.4 are 40.4 high; with axis 5 the top is at -25.2 and the
    // bottom at 15.2, each 20.2 from the axis.
    const double top = -axis - height / 2;
    const Box brace = delimiterBox("{", top < 0 ? -top : 0, height + top, ctx);
    Box box;
    box.put(brace, 0, 0);
    const double x = brace.w + 0.15 * px;
    double y = top;
    for (const Box &line : lines) {
        box.put(line, x, y + line.asc);
        box.w = std::max(box.w, x + line.w);
        y += line.asc + line.desc + gap;
    }
    box.asc = std::max(brace.asc, -top);
    box.desc = std::max(brace.desc, height + top);
    box.w += 0.1 * px;
    return box;
}

Box integralBox(const Ctx &ctx)
{
    const int px = ctx.px();
    const QFont font = makeFont(int(std::lround(px * 1.9)));
    const QString sign(QChar(0x222B));
    checkGlyphs(font, sign);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(sign);
    const double axis = axisHeight(px);
    // Moves the ink's centre onto the axis of the surrounding text, not that of the enlarged font,
    // so the sign lines up with fraction bars beside it.
    const double shift = -axis - ink.center().y();
    Box box;
    Prim prim;
    prim.type = Prim::Type::Text;
    prim.text = sign;
    prim.font = font;
    prim.colour = ctx.ink;
    prim.at = QPointF(0.05 * px, shift);
    box.prims.push_back(std::move(prim));
    box.w = metrics.horizontalAdvance(sign) + 0.1 * px;
    box.italic = std::max(0.0, 0.05 * px + ink.right() - box.w);
    box.asc = -(ink.top() + shift);
    box.desc = ink.bottom() + shift;
    // Tells scriptsBox to place scripts as limits at the ends of the sign.
    box.integral = true;
    return box;
}

// The sizes a drawn symbol is made of: the type size, the height of the maths axis and the width
// of its strokes.
struct SymbolSize {
    double e = 0;
    double axis = 0;
    double lw = 0;
};

// ⇒ and, with `both`, ⇔: two parallel strokes with curved heads.
Box doubleArrow(bool both, const SymbolSize &s, QPainterPath &path)
{
    const double e = s.e;
    Box box;
    box.w = both ? 1.55 * e : 1.2 * e;
    const double tipR = box.w - 0.12 * e;
    const double tipL = 0.12 * e;
    const double gap = 0.12 * e;
    const double headLen = 0.3 * e;
    const double headHalf = 0.27 * e;
    const double y = -s.axis;
    for (const double dy : {-gap, gap}) {
        path.moveTo(both ? tipL + 0.16 * e : tipL, y + dy);
        path.lineTo(tipR - 0.16 * e, y + dy);
    }
    path.moveTo(tipR - headLen, y - headHalf);
    path.quadTo(tipR - 0.1 * e, y - 0.05 * e, tipR, y);
    path.quadTo(tipR - 0.1 * e, y + 0.05 * e, tipR - headLen, y + headHalf);
    if (both) {
        path.moveTo(tipL + headLen, y - headHalf);
        path.quadTo(tipL + 0.1 * e, y - 0.05 * e, tipL, y);
        path.quadTo(tipL + 0.1 * e, y + 0.05 * e, tipL + headLen, y + headHalf);
    }
    box.asc = s.axis + headHalf + s.lw;
    box.desc = std::max(0.0, headHalf - s.axis + s.lw);
    return box;
}

// ∈: a half circle drawn out into straight arms, with a middle bar.
Box elementSign(const SymbolSize &s, QPainterPath &path)
{
    const double e = s.e;
    const double r = 0.26 * e;
    const double xl = 0.12 * e;
    const double xr = xl + 0.55 * e;
    const double cy = -s.axis;
    path.moveTo(xr, cy - r);
    path.lineTo(xl + r, cy - r);
    // Starts at the top of the circle and sweeps 180 degrees anticlockwise through the left side
    // to the bottom. The line before ends where the arc starts and the line after begins where it
    // ends, so the outline is one unbroken stroke.
    path.arcTo(QRectF(xl, cy - r, 2 * r, 2 * r), 90, 180);
    path.lineTo(xr, cy + r);
    path.moveTo(xl, cy);
    path.lineTo(xr - 0.08 * e, cy);
    Box box;
    box.w = xr + 0.14 * e;
    box.asc = s.axis + r + s.lw;
    box.desc = std::max(0.0, r - s.axis + s.lw);
    return box;
}

// ⊥
Box perpendicularSign(const SymbolSize &s, QPainterPath &path)
{
    const double e = s.e;
    path.moveTo(0.42 * e, -0.64 * e);
    path.lineTo(0.42 * e, 0);
    path.moveTo(0.1 * e, 0);
    path.lineTo(0.74 * e, 0);
    Box box;
    box.w = 0.84 * e;
    box.asc = 0.64 * e + s.lw;
    box.desc = s.lw;
    return box;
}

// ∥
Box parallelSign(const SymbolSize &s, QPainterPath &path)
{
    const double e = s.e;
    for (const double x : {0.2 * e, 0.44 * e}) {
        path.moveTo(x, -0.72 * e);
        path.lineTo(x, 0.16 * e);
    }
    Box box;
    box.w = 0.64 * e;
    box.asc = 0.72 * e + s.lw;
    box.desc = 0.16 * e + s.lw;
    return box;
}

// ∠
Box angleSign(const SymbolSize &s, QPainterPath &path)
{
    const double e = s.e;
    path.moveTo(0.7 * e, -0.62 * e);
    path.lineTo(0.1 * e, 0);
    path.lineTo(0.8 * e, 0);
    Box box;
    box.w = 0.9 * e;
    box.asc = 0.62 * e + s.lw;
    box.desc = s.lw;
    return box;
}

// ∓: the plus-minus sign turned upside down.
Box minusPlusSign(int px, const Ctx &ctx)
{
    const QFont font = makeFont(px);
    Box pm = textBox(QString(QChar(0x00B1)), font, ctx.ink);
    const double cy = QFontMetricsF(font).tightBoundingRect(QString(QChar(0x00B1))).center().y();
    // Mirrors the glyph about the middle of its own ink, y to 2 * cy - y: ink from -10 to 0 has cy
    // = -5, so its edges just change places. The ascent and depth measured by textBox therefore
    // remain valid.
    pm.prims.back().local = QTransform(1, 0, 0, -1, 0, 2 * cy);
    return pm;
}

// The symbols the font lacks or draws poorly, by their markup names.
Box symbolBox(const std::string &name, const Ctx &ctx)
{
    const int px = ctx.px();
    // Handled before the rest because it is a text glyph with a finished Prim; the other symbols
    // fill `path` and are stroked at the end.
    if (name == "mp")
        return minusPlusSign(px, ctx);
    const double e = px;
    // The stroke width follows the type size but never drops below one pixel: 16 px gives about
    // 1.14, 12 px gives 1. The builders add this width to their ascent and depth, so the pen below
    // must use the same value.
    const SymbolSize size{e, axisHeight(px), std::max(1.0, e / 14.0)};
    QPainterPath path;
    Box box;
    if (name == "Rightarrow" || name == "iff")
        box = doubleArrow(name == "iff", size, path);
    else if (name == "in")
        box = elementSign(size, path);
    else if (name == "perp")
        box = perpendicularSign(size, path);
    else if (name == "parallel")
        box = parallelSign(size, path);
    else if (name == "angle")
        box = angleSign(size, path);
    else
        throw LayoutError("unknown symbol " + name);
    box.prims.push_back(strokePrim(path, size.lw, ctx.ink));
    return box;
}

}  // namespace

// The recursive entry point: builders come back here for their children with the same Ctx or a
// changed copy, so a change of size or ink reaches only the subtree it was made for.
Box layout(const Node &node, const Ctx &ctx)
{
    switch (node.kind) {
    case Node::Kind::Row: return rowBox(node.children, ctx);
    case Node::Kind::Glyphs: {
        const QColor colour = node.style == Node::Style::Label ? ctx.label : ctx.ink;
        return textBox(QString::fromUtf8(node.text.c_str()),
                       makeFont(ctx.px(), node.style == Node::Style::Italic, ctx.bold), colour);
    }
    case Node::Kind::Space: {
        Box box;
        // Width only, scaled with the current type size; with no ascent or depth a space cannot
        // make its row taller.
        box.w = node.em * ctx.px();
        return box;
    }
    case Node::Kind::Fraction: return fractionBox(node, ctx);
    case Node::Kind::Root: return rootBox(node, ctx);
    case Node::Kind::Scripts: return scriptsBox(node, ctx);
    case Node::Kind::Vector: return vectorBox(node, ctx);
    case Node::Kind::Delimited: return delimitedBox(node, ctx);
    case Node::Kind::Cases: return casesBox(node, ctx);
    case Node::Kind::Integral: return integralBox(ctx);
    case Node::Kind::Symbol: return symbolBox(node.text, ctx);
    }
    return {};
}

}  // namespace sheet
