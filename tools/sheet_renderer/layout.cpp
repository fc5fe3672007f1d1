#include "tools/sheet_renderer/layout.h"
#include "tools/sheet_renderer/formula_layout.h"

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

const QColor Paper(253, 251, 245);
const QColor Band(31, 78, 121);
const QColor TitleInk(255, 255, 255);
const QColor SectionInk(31, 78, 121);
const QColor Grid(140, 163, 189);
const QColor HeaderFill(228, 237, 246);

// The page being laid out at one type size: everything placed in page coordinates.
struct Page {
    Box content;
    int size = 0;  // of the body text, pixels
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
std::vector<Block> rowBlocks(const std::vector<const Line *> &lines, const Ctx &ctx, double width, Page &page)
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

// The cells of a table's lines, set and measured: every column as wide as its widest cell with
// its padding, every row as high as its highest cell.
struct TableCells {
    std::vector<std::vector<Box>> cells;
    std::vector<double> columnWidth;
    std::vector<double> rowAsc;
    std::vector<double> rowDesc;
};

TableCells tableCells(const std::vector<const Line *> &lines, const Ctx &ctx, double padH)
{
    std::size_t columns = 0;
    for (const Line *line : lines)
        columns = std::max(columns, line->cells.size());
    TableCells table;
    table.columnWidth.assign(columns, 0);
    for (const Line *line : lines) {
        std::vector<Box> row;
        double asc = 0;
        double desc = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            Box cell = j < line->cells.size() ? strut(layout(line->cells[j], ctx), ctx.px()) : Box{};
            table.columnWidth[j] = std::max(table.columnWidth[j], cell.w + 2 * padH);
            asc = std::max(asc, cell.asc);
            desc = std::max(desc, cell.desc);
            row.push_back(std::move(cell));
        }
        table.cells.push_back(std::move(row));
        table.rowAsc.push_back(asc);
        table.rowDesc.push_back(desc);
    }
    return table;
}

// The width left over is shared out evenly, so that a table spans the content width; a table
// wider than that does not fit.
void spreadColumns(std::vector<double> &columnWidth, double width, int lineNumber, Page &page)
{
    double used = 0;
    for (const double w : columnWidth)
        used += w;
    if (used > width) {
        page.fits = false;
        page.why = "the table is too wide (line " + std::to_string(lineNumber) + ")";
        return;
    }
    for (double &w : columnWidth)
        w = std::floor(w + (width - used) / double(columnWidth.size()));
}

// The rules of the grid: one along the top of each row and the bottom of the last (rowTops), one
// beside each column and after the last.
void tableRules(Block &block, const std::vector<double> &rowTops, const std::vector<double> &columnWidth,
                double tableWidth, double height)
{
    for (const double top : rowTops)
        block.box.prims.push_back(rectPrim(QRectF(0, top, tableWidth, 1), Grid));
    double x = 0;
    for (std::size_t j = 0; j <= columnWidth.size(); ++j) {
        block.box.prims.push_back(rectPrim(QRectF(std::min(x, tableWidth - 1), 0, 1, height + 1), Grid));
        if (j < columnWidth.size())
            x += columnWidth[j];
    }
}

// Table rows: the header row filled, the cells centred in their columns, a grid around them all.
Block tableBlock(const std::vector<const Line *> &lines, const Ctx &ctx, double width, Page &page)
{
    const double padH = 0.35 * ctx.px();
    const double padV = 0.2 * ctx.px();
    TableCells table = tableCells(lines, ctx, padH);
    spreadColumns(table.columnWidth, width, lines.front()->number, page);
    Block block;
    double tableWidth = 0;
    for (const double w : table.columnWidth)
        tableWidth += w;
    double y = 0;
    std::vector<double> rowTops;
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        const double height = std::round(table.rowAsc[i] + table.rowDesc[i] + 2 * padV);
        if (i == 0)
            block.box.prims.push_back(rectPrim(QRectF(0, 0, tableWidth, height), HeaderFill));
        rowTops.push_back(y);
        double x = 0;
        for (std::size_t j = 0; j < table.columnWidth.size(); ++j) {
            const Box &cell = table.cells[i][j];
            block.box.put(cell, x + (table.columnWidth[j] - cell.w) / 2, y + padV + table.rowAsc[i]);
            x += table.columnWidth[j];
        }
        y += height;
    }
    rowTops.push_back(y);
    tableRules(block, rowTops, table.columnWidth, tableWidth, y);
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

// The heading band, the same on every sheet; a long title is set smaller.
constexpr double BandHeight = 34;

void titleBand(const Sheet &sheet, int width, double margin, double contentWidth, Page &page)
{
    page.content.prims.push_back(rectPrim(QRectF(0, 0, width, BandHeight), Band));
    const QString titleText = QString::fromUtf8(sheet.title.c_str());
    for (int titleSize = 21;; --titleSize) {
        const QFont titleFont = makeFont(titleSize, false, true);
        const Box title = textBox(titleText, titleFont, TitleInk);
        if (title.w <= contentWidth || titleSize <= 14) {
            const double baseline = std::round(BandHeight / 2 + QFontMetricsF(titleFont).capHeight() / 2);
            page.content.put(title, margin, baseline);
            if (title.w > contentWidth) {
                page.fits = false;
                page.why = "the title is too wide";
            }
            break;
        }
    }
}

// The sheet's lines as blocks: a section heading or a note each on its own, a run of table rows
// as one table, a run of lines of several columns with their columns aligned.
std::vector<Block> contentBlocks(const Sheet &sheet, const Ctx &ctx, double contentWidth, Page &page)
{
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
    return blocks;
}

// Vertical placement below the band: fixed gaps, then what is left spread over them.
void placeBlocks(const std::vector<Block> &blocks, int areaHeight, int size, double margin, Page &page)
{
    const double top = BandHeight + std::round(0.5 * size);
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
        return;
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
}

Page layoutPage(const Sheet &sheet, int width, int areaHeight, int size)
{
    Page page;
    page.size = size;
    const double margin = 10;
    const double contentWidth = width - 2 * margin;
    Ctx ctx;
    ctx.base = size;
    titleBand(sheet, width, margin, contentWidth, page);
    const std::vector<Block> blocks = contentBlocks(sheet, ctx, contentWidth, page);
    placeBlocks(blocks, areaHeight, size, margin, page);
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

int SheetTypeSize(const Sheet &sheet, int width, int height, int areaHeight)
{
    return fittingPage(sheet, width, height, areaHeight).size;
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
        texts.push_back({prim.text.toStdString(), shownSize(prim), prim.font, prim.colour, transform,
                         transform.mapRect(ink)});
    }
    return texts;
}

}  // namespace sheet
