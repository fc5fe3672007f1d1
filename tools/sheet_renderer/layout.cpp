#include "tools/sheet_renderer/layout.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sheet {
namespace {

const QString FontFamily = QStringLiteral("Liberation Serif");

const QColor Paper(253, 251, 245);
const QColor Band(31, 78, 121);
const QColor TitleInk(255, 255, 255);
const QColor Ink(20, 28, 46);
const QColor LabelInk(110, 68, 14);
const QColor SectionInk(31, 78, 121);
const QColor Grid(140, 163, 189);
const QColor HeaderFill(228, 237, 246);

// One thing to draw, relative to the origin of the box that holds it.
struct Prim {
    enum class Type { Text, Rect, Stroke };
    Type type = Type::Text;
    QPointF at;          // Text: the baseline origin
    QString text;
    QFont font;
    QTransform local;    // Text: applied after moving to `at`
    QRectF rect;         // Rect: a filled rectangle, snapped to whole pixels when painted
    QPainterPath path;   // Stroke: a path drawn with a round pen of `width`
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

QFont makeFont(int px, bool italic = false, bool bold = false)
{
    QFont font(FontFamily);
    font.setPixelSize(px);
    font.setItalic(italic);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    font.setKerning(true);
    return font;
}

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

// The height of the maths axis (the middle of the minus sign) above the baseline.
double axisHeight(int px)
{
    return -QFontMetricsF(makeFont(px)).tightBoundingRect(QString(QChar(0x2212))).center().y();
}

double ruleThickness(int px) { return px < 23 ? 1.0 : 2.0; }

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

Prim strokePrim(const QPainterPath &path, double width, const QColor &colour)
{
    Prim prim;
    prim.type = Prim::Type::Stroke;
    prim.path = path;
    prim.width = width;
    prim.colour = colour;
    return prim;
}

Box layout(const Node &node, const Ctx &ctx);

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
        box.integral = children.size() == 1 && child.integral;
        // An italic letter followed by an upright sign gets its lean as extra room; followed by
        // a root sign, a thin space more, or the lean would touch the sign's tick (a√2).
        if (child.italic > 0 && i + 1 < children.size()
            && children[i + 1].kind == Node::Kind::Glyphs
            && children[i + 1].style == Node::Style::Upright) {
            box.w += child.italic;
            box.italic = 0;
        } else if (i + 1 < children.size() && children[i + 1].kind == Node::Kind::Root
                   && children[i].kind == Node::Kind::Glyphs
                   && children[i].style == Node::Style::Italic) {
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
    const double up = axis + t / 2 + gap + num.desc;
    const double down = -axis + t / 2 + gap + den.asc;
    box.put(num, (box.w - num.w) / 2, -up);
    box.put(den, (box.w - den.w) / 2, down);
    box.prims.push_back(rectPrim(QRectF(pad * 0.4, -axis - t / 2, box.w - pad * 0.8, t), ctx.ink));
    box.asc = up + num.asc;
    box.desc = down + den.desc;
    return box;
}

Box rootBox(const Node &node, const Ctx &ctx)
{
    const Box body = layout(node.children[0], ctx);
    const int px = ctx.px();
    const double t = ruleThickness(px);
    const double gap = 0.12 * px + 1;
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
        shift = std::max(0.0, index.w - 0.45 * signWidth + 0.05 * px);
    }
    const double x0 = shift;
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
    box.prims.push_back(rectPrim(QRectF(x0 + signWidth - t * 0.3, top - t / 2,
                                        box.w - (x0 + signWidth) + t * 0.3, t),
                                 ctx.ink));
    box.w += 0.04 * px;
    box.asc = -top + t / 2 + 1;
    if (node.children.size() > 1)
        box.asc = std::max(box.asc, -indexBaseline + index.asc);
    box.desc = bottom + t;
    return box;
}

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
        up = base.asc - sup.asc * 0.9;
        down = base.desc - sub.desc * 0.5;
        supX = base.w + base.italic + 0.03 * px;
        subX = base.w - 0.12 * px;
    } else {
        up = std::max({base.asc - 0.36 * spx, 0.40 * px, sup.desc + 0.12 * px});
        down = std::max({base.desc + 0.05 * px, node.hasSup ? 0.24 * px : 0.16 * px,
                         sub.asc - 0.36 * px});
        if (node.hasSup && node.hasSub) {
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
    if (which.empty())
        return box;
    const int px = ctx.px();
    const double axis = axisHeight(px);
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

Box casesBox(const Node &node, const Ctx &ctx)
{
    std::vector<Box> lines;
    double height = 0;
    const double px = ctx.px();
    const double gap = 0.22 * px;
    for (const Node &line : node.children) {
        Box b = layout(line, ctx);
        b.asc = std::max(b.asc, 0.7 * px);
        b.desc = std::max(b.desc, 0.2 * px);
        height += b.asc + b.desc;
        lines.push_back(std::move(b));
    }
    height += gap * double(lines.size() - 1);
    const double axis = axisHeight(int(px));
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
    box.integral = true;
    return box;
}

Box symbolBox(const std::string &name, const Ctx &ctx)
{
    const int px = ctx.px();
    const double e = px;
    const double axis = axisHeight(px);
    const double lw = std::max(1.0, e / 14.0);
    Box box;
    QPainterPath path;
    if (name == "Rightarrow" || name == "iff") {
        const bool both = name == "iff";
        box.w = both ? 1.55 * e : 1.2 * e;
        const double tipR = box.w - 0.12 * e;
        const double tipL = 0.12 * e;
        const double gap = 0.12 * e;
        const double headLen = 0.3 * e;
        const double headHalf = 0.27 * e;
        const double y = -axis;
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
        box.asc = axis + headHalf + lw;
        box.desc = std::max(0.0, headHalf - axis + lw);
    } else if (name == "in") {
        const double r = 0.26 * e;
        const double xl = 0.12 * e;
        const double xr = xl + 0.55 * e;
        const double cy = -axis;
        path.moveTo(xr, cy - r);
        path.lineTo(xl + r, cy - r);
        path.arcTo(QRectF(xl, cy - r, 2 * r, 2 * r), 90, 180);
        path.lineTo(xr, cy + r);
        path.moveTo(xl, cy);
        path.lineTo(xr - 0.08 * e, cy);
        box.w = xr + 0.14 * e;
        box.asc = axis + r + lw;
        box.desc = std::max(0.0, r - axis + lw);
    } else if (name == "perp") {
        path.moveTo(0.42 * e, -0.64 * e);
        path.lineTo(0.42 * e, 0);
        path.moveTo(0.1 * e, 0);
        path.lineTo(0.74 * e, 0);
        box.w = 0.84 * e;
        box.asc = 0.64 * e + lw;
        box.desc = lw;
    } else if (name == "parallel") {
        for (const double x : {0.2 * e, 0.44 * e}) {
            path.moveTo(x, -0.72 * e);
            path.lineTo(x, 0.16 * e);
        }
        box.w = 0.64 * e;
        box.asc = 0.72 * e + lw;
        box.desc = 0.16 * e + lw;
    } else if (name == "angle") {
        path.moveTo(0.7 * e, -0.62 * e);
        path.lineTo(0.1 * e, 0);
        path.lineTo(0.8 * e, 0);
        box.w = 0.9 * e;
        box.asc = 0.62 * e + lw;
        box.desc = lw;
    } else if (name == "mp") {
        // The plus-minus sign turned upside down.
        const QFont font = makeFont(px);
        Box pm = textBox(QString(QChar(0x00B1)), font, ctx.ink);
        const double cy = QFontMetricsF(font).tightBoundingRect(QString(QChar(0x00B1))).center().y();
        pm.prims.back().local = QTransform(1, 0, 0, -1, 0, 2 * cy);
        return pm;
    } else {
        throw LayoutError("unknown symbol " + name);
    }
    box.prims.push_back(strokePrim(path, lw, ctx.ink));
    return box;
}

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

// The page being laid out at one type size: everything placed in page coordinates.
struct Page {
    Box content;
    bool fits = true;
    std::string why;
};

// A block of the sheet's content: its height and what it draws, relative to its top left.
struct Block {
    double height = 0;
    double width = 0;
    bool section = false;
    Box box;
};

Box strut(Box box, double px)
{
    box.asc = std::max(box.asc, 0.74 * px);
    box.desc = std::max(box.desc, 0.24 * px);
    return box;
}

// Lines of formulas in columns: one block per line, the columns aligned across the lines.
std::vector<Block> rowBlocks(const std::vector<const Line *> &lines, const Ctx &ctx, double width,
                             Page &page)
{
    std::size_t columns = 0;
    for (const Line *line : lines)
        columns = std::max(columns, line->cells.size());
    std::vector<std::vector<Box>> cells;
    std::vector<double> columnWidth(columns, 0);
    for (const Line *line : lines) {
        std::vector<Box> row;
        for (std::size_t j = 0; j < columns; ++j) {
            row.push_back(j < line->cells.size() ? strut(layout(line->cells[j], ctx), ctx.px()) : Box{});
            columnWidth[j] = std::max(columnWidth[j], row.back().w);
        }
        cells.push_back(std::move(row));
    }
    double used = 0;
    for (const double w : columnWidth)
        used += w;
    double gap = 0;
    if (columns > 1) {
        const double free = width - used;
        gap = std::min(free / double(columns - 1), 3.0 * ctx.px());
        if (gap < 1.2 * ctx.px()) {
            page.fits = false;
            page.why = "columns too wide (line " + std::to_string(lines.front()->number) + ")";
        }
    }
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto &row = cells[i];
        Block block;
        double asc = 0;
        double desc = 0;
        for (const Box &cell : row) {
            asc = std::max(asc, cell.asc);
            desc = std::max(desc, cell.desc);
        }
        double x = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            block.box.put(row[j], x, asc);
            block.width = std::max(block.width, x + row[j].w);
            x += columnWidth[j] + gap;
        }
        block.height = asc + desc;
        if (block.width > width) {
            page.fits = false;
            page.why = "a line is too wide (line " + std::to_string(lines[i]->number) + ")";
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

Block tableBlock(const std::vector<const Line *> &lines, const Ctx &ctx, double width, Page &page)
{
    std::size_t columns = 0;
    for (const Line *line : lines)
        columns = std::max(columns, line->cells.size());
    const double padH = 0.35 * ctx.px();
    const double padV = 0.2 * ctx.px();
    std::vector<std::vector<Box>> cells;
    std::vector<double> columnWidth(columns, 0);
    std::vector<double> rowAsc;
    std::vector<double> rowDesc;
    for (const Line *line : lines) {
        std::vector<Box> row;
        double asc = 0;
        double desc = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            Box cell = j < line->cells.size() ? strut(layout(line->cells[j], ctx), ctx.px()) : Box{};
            columnWidth[j] = std::max(columnWidth[j], cell.w + 2 * padH);
            asc = std::max(asc, cell.asc);
            desc = std::max(desc, cell.desc);
            row.push_back(std::move(cell));
        }
        cells.push_back(std::move(row));
        rowAsc.push_back(asc);
        rowDesc.push_back(desc);
    }
    double used = 0;
    for (const double w : columnWidth)
        used += w;
    if (used > width) {
        page.fits = false;
        page.why = "the table is too wide (line " + std::to_string(lines.front()->number) + ")";
    } else {
        for (double &w : columnWidth)
            w = std::floor(w + (width - used) / double(columns));
    }
    Block block;
    double tableWidth = 0;
    for (const double w : columnWidth)
        tableWidth += w;
    double y = 0;
    std::vector<double> rowTops;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double height = std::round(rowAsc[i] + rowDesc[i] + 2 * padV);
        if (i == 0)
            block.box.prims.push_back(rectPrim(QRectF(0, 0, tableWidth, height), HeaderFill));
        rowTops.push_back(y);
        double x = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            const Box &cell = cells[i][j];
            block.box.put(cell, x + (columnWidth[j] - cell.w) / 2, y + padV + rowAsc[i]);
            x += columnWidth[j];
        }
        y += height;
    }
    rowTops.push_back(y);
    for (const double top : rowTops)
        block.box.prims.push_back(rectPrim(QRectF(0, top, tableWidth, 1), Grid));
    double x = 0;
    for (std::size_t j = 0; j <= columns; ++j) {
        block.box.prims.push_back(rectPrim(QRectF(std::min(x, tableWidth - 1), 0, 1, y + 1), Grid));
        if (j < columns)
            x += columnWidth[j];
    }
    block.height = y + 1;
    block.width = tableWidth;
    return block;
}

Block sectionBlock(const Line &line, const Ctx &ctx, double width, Page &page)
{
    Ctx heading = ctx;
    heading.base = std::round(ctx.base * 0.92);
    heading.bold = true;
    heading.ink = SectionInk;
    heading.label = SectionInk;
    const Box text = strut(layout(line.cells.front(), heading), heading.px());
    Block block;
    block.section = true;
    block.box.put(text, 0, text.asc);
    const double ruleX = text.w + 0.5 * heading.px();
    if (ruleX < width)
        block.box.prims.push_back(
            rectPrim(QRectF(ruleX, text.asc - 0.3 * heading.px(), width - ruleX, 1), Grid));
    block.height = text.asc + text.desc;
    block.width = text.w;
    if (text.w > width) {
        page.fits = false;
        page.why = "a section heading is too wide (line " + std::to_string(line.number) + ")";
    }
    return block;
}

Page layoutPage(const Sheet &sheet, int width, int areaHeight, int size)
{
    Page page;
    const double margin = 10;
    const double contentWidth = width - 2 * margin;
    Ctx ctx;
    ctx.base = size;

    // The heading band, the same on every sheet; a long title is set smaller.
    const double bandHeight = 34;
    page.content.prims.push_back(rectPrim(QRectF(0, 0, width, bandHeight), Band));
    const QString titleText = QString::fromUtf8(sheet.title.c_str());
    for (int titleSize = 21;; --titleSize) {
        const QFont titleFont = makeFont(titleSize, false, true);
        const Box title = textBox(titleText, titleFont, TitleInk);
        if (title.w <= contentWidth || titleSize <= 14) {
            const double baseline =
                std::round(bandHeight / 2 + QFontMetricsF(titleFont).capHeight() / 2);
            page.content.put(title, margin, baseline);
            if (title.w > contentWidth) {
                page.fits = false;
                page.why = "the title is too wide";
            }
            break;
        }
    }

    std::vector<Block> blocks;
    for (std::size_t i = 0; i < sheet.lines.size();) {
        const Line &line = sheet.lines[i];
        std::vector<const Line *> group{&line};
        if (line.kind == Line::Kind::Section) {
            blocks.push_back(sectionBlock(line, ctx, contentWidth, page));
            ++i;
            continue;
        }
        if (line.kind == Line::Kind::Note) {
            // Notes carry the conditions of the formulas: the same size and ink as they, their
            // words included, so that a note reads as one sentence.
            Ctx note = ctx;
            note.label = Ink;
            for (Block &block : rowBlocks(group, note, contentWidth, page))
                blocks.push_back(std::move(block));
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < sheet.lines.size() && sheet.lines[j].kind == line.kind
               && (line.kind == Line::Kind::TableRow
                   || (line.cells.size() > 1 && sheet.lines[j].cells.size() > 1)))
            group.push_back(&sheet.lines[j++]);
        if (line.kind == Line::Kind::TableRow) {
            blocks.push_back(tableBlock(group, ctx, contentWidth, page));
        } else {
            for (Block &block : rowBlocks(group, ctx, contentWidth, page))
                blocks.push_back(std::move(block));
        }
        i = j;
    }

    // Vertical placement: fixed gaps, then what is left spread over them.
    const double top = bandHeight + std::round(0.5 * size);
    const double bottom = areaHeight - 4;
    const double gap = std::round(0.3 * size);
    const double sectionExtra = std::round(0.2 * size);
    double needed = 0;
    std::vector<double> gaps;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        needed += blocks[i].height;
        if (i > 0) {
            gaps.push_back(gap + (blocks[i].section ? sectionExtra : 0));
            needed += gaps.back();
        }
    }
    if (top + needed > bottom) {
        page.fits = false;
        page.why = "the content is " + std::to_string(int(top + needed - bottom)) + " px too tall";
        return page;
    }
    const double spare = bottom - top - needed;
    const double extra = gaps.empty() ? 0 : std::min(spare / double(gaps.size() + 1), 0.5 * size);
    double y = top + (gaps.empty() ? 0 : std::min(extra, spare / 4));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            y += gaps[i - 1] + extra;
        page.content.put(blocks[i].box, margin, std::round(y));
        y += blocks[i].height;
    }
    return page;
}

void paint(QPainter &painter, const Box &box)
{
    for (const Prim &prim : box.prims) {
        switch (prim.type) {
        case Prim::Type::Text:
            painter.save();
            painter.translate(prim.at);
            painter.setTransform(prim.local, true);
            painter.setFont(prim.font);
            painter.setPen(prim.colour);
            painter.drawText(QPointF(0, 0), prim.text);
            painter.restore();
            break;
        case Prim::Type::Rect: {
            const double left = std::round(prim.rect.left());
            const double right = std::max(left + 1, std::round(prim.rect.right()));
            const double top = std::round(prim.rect.top());
            const double height = std::max(1.0, std::round(prim.rect.height()));
            painter.fillRect(QRectF(left, top, right - left, height), prim.colour);
            break;
        }
        case Prim::Type::Stroke: {
            QPen pen(prim.colour, prim.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.strokePath(prim.path, pen);
            break;
        }
        }
    }
}

// The size a run of text is seen at: its font size, squeezed or stretched by its transform.
double shownSize(const Prim &prim)
{
    return prim.font.pixelSize() * std::min(std::abs(prim.local.m11()), std::abs(prim.local.m22()));
}

// The page at the largest type size at which everything fits.
Page fittingPage(const Sheet &sheet, int width, int height, int areaHeight)
{
    const QFontInfo info(makeFont(16));
    if (info.family() != FontFamily)
        throw LayoutError("the font " + FontFamily.toStdString() + " is not installed (got "
                          + info.family().toStdString() + ")");
    std::string why;
    for (int size = 18; size >= 12; --size) {
        Page page = layoutPage(sheet, width, std::min(areaHeight, height), size);
        if (!page.fits) {
            why = page.why;
            if (qEnvironmentVariableIsSet("MIRVANE_SHEET_VERBOSE"))
                std::fprintf(stderr, "size %d: %s\n", size, why.c_str());
            continue;
        }
        if (qEnvironmentVariableIsSet("MIRVANE_SHEET_VERBOSE"))
            std::fprintf(stderr, "size %d fits\n", size);
        // The guard behind every size rule above: a sheet with smaller text is not built.
        for (const Prim &prim : page.content.prims) {
            if (prim.type == Prim::Type::Text && shownSize(prim) < MinimumTextPx)
                throw LayoutError("\"" + prim.text.toStdString() + "\" would be set at "
                                  + std::to_string(shownSize(prim)) + " px");
        }
        return page;
    }
    throw LayoutError("the sheet does not fit even at the smallest type size: " + why);
}

}  // namespace

QImage RenderSheet(const Sheet &sheet, int width, int height, int areaHeight, int scale)
{
    if (scale < 1 || scale > MaxScale)
        throw LayoutError("the scale must be 1 to " + std::to_string(MaxScale));
    const Page page = fittingPage(sheet, width, height, areaHeight);
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    if (image.isNull())
        throw LayoutError("no memory for a " + std::to_string(width * scale) + " × "
                          + std::to_string(height * scale) + " picture");
    // The painter maps the layout's pixels onto scale × scale device pixels; Qt sets the text at
    // the device size through that mapping.
    image.setDevicePixelRatio(scale);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, page.content);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

std::vector<SheetText> SheetTexts(const Sheet &sheet, int width, int height, int areaHeight)
{
    const Page page = fittingPage(sheet, width, height, areaHeight);
    std::vector<SheetText> texts;
    for (const Prim &prim : page.content.prims) {
        if (prim.type != Prim::Type::Text)
            continue;
        const QTransform transform = prim.local * QTransform::fromTranslate(prim.at.x(), prim.at.y());
        const QRectF ink = QFontMetricsF(prim.font).tightBoundingRect(prim.text);
        texts.push_back({prim.text.toStdString(), shownSize(prim), prim.font, prim.colour,
                         transform, transform.mapRect(ink)});
    }
    return texts;
}

}  // namespace sheet
