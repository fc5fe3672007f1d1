/*
 * Writes a recorded drawing into the device pixels of a raster view. Snapshot::pixels() draws a
 * picture when it is first asked for and keeps it: draw() lays down what the recording starts
 * from, and play() runs the commands over it in order, by one route at ratio 1 and another where
 * logical coordinates must be mapped to device pixels. A copy goes back into draw() with a view
 * narrowed to the rectangle it covers; a stretch, or a copy between different ratios, needs its
 * source's finished pixels instead. Texts are blended from cached sprites.
 */
#include "platform/canvas/playback_p.h"

#include "platform/canvas/text_cache_p.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <utility>

using enum Graphics::TPenStyle;

namespace canvas_detail {

namespace {

// Runs alternate between drawn and skipped pixels, beginning with a drawn one. dashesOf() in
// painter_playback.cpp holds the same numbers, so a change here must be made there too, or a
// printed line is broken differently from the one on the screen.
constexpr std::uint8_t dashRuns[] = {6, 2};
constexpr std::uint8_t dotRuns[] = {1, 1};
constexpr std::uint8_t dashDotRuns[] = {6, 2, 1, 2};
constexpr std::uint8_t dashDotDotRuns[] = {6, 2, 1, 2, 1, 2};

// The period is the sum of the runs: 6 + 2 + 1 + 2 = 11 for psDashDot. A style outside these four
// gets the empty pattern, and a zero period is what the callers test for a line without gaps.
raster::LinePattern patternOf(TPenStyle style)
{
    auto make = [](const std::uint8_t *runs, int count) {
        int period = 0;
        for (int i = 0; i < count; ++i)
            period += runs[i];
        return raster::LinePattern{runs, count, period};
    };
    switch (style) {
    case psDash: return make(dashRuns, 2);
    case psDot: return make(dotRuns, 2);
    case psDashDot: return make(dashDotRuns, 4);
    case psDashDotDot: return make(dashDotDotRuns, 6);
    default: return {};
    }
}

// The device patterns of the broken styles, made once for each writing of a recording.
struct DevicePatterns {
    // Each pattern points at the runs inside its own DevicePattern, so what of() returns is usable
    // only while this object lives, and a copy of the object would still point into the first one.
    DevicePattern dash, dot, dashDot, dashDotDot;
    explicit DevicePatterns(const DeviceMapping &map)
    {
        devicePattern(psDash, map, dash);
        devicePattern(psDot, map, dot);
        devicePattern(psDashDot, map, dashDot);
        devicePattern(psDashDotDot, map, dashDotDot);
    }
    raster::LinePattern of(TPenStyle style) const
    {
        switch (style) {
        case psDash: return dash.pattern;
        case psDot: return dot.pattern;
        case psDashDot: return dashDot.pattern;
        case psDashDotDot: return dashDotDot.pattern;
        default: return {};
        }
    }
};

// A logical span [from, to) in device pixels: between the edges, or, one logical pixel thin, as
// wide as a pen and where a line's pixel lies.
std::pair<std::int64_t, std::int64_t> span(const DeviceMapping &map, std::int64_t from, std::int64_t to)
{
    // Edges alone would make thin things uneven: at ratio 1.5 the edges of logical pixels 0 and 1
    // lie at 0, 1.5 and 3, so whichever way 1.5 is rounded, one pixel comes out 1 wide and the
    // other 2.
    if (to - from == 1) {
        const std::int64_t at = map.anchor(from);
        return {at, at + map.pen};
    }
    // Two such spans that adjoin take their common border from the same edge(), so neither a gap
    // nor an overlap appears between them.
    return {map.edge(from), map.edge(to)};
}

// Clamps instead of wrapping: 2000000000 at ratio 2 is 4000000000, which a plain cast would turn
// negative, moving a far right edge to the left of the view.
int toInt(std::int64_t value)
{
    return int(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Each axis is mapped by itself, so a fill 10 wide and 1 high runs between edges across but is as
// thick as the pen, and lies on the same device rows as a line drawn in that logical row.
void deviceFill(const raster::View &view, const DeviceMapping &map, int left, int top, int right, int bottom,
                std::uint32_t pixel)
{
    const auto [x0, x1] = span(map, left, right);
    const auto [y0, y1] = span(map, top, bottom);
    raster::fill(view, toInt(x0), toInt(y0), toInt(x1), toInt(y1), pixel);
}

// Takes 64-bit coordinates because a mapped anchor may lie beyond int. A point that passes is
// within the view's int bounds, which is what lets deviceLine() narrow it with a plain cast.
bool insideView(const raster::View &view, std::int64_t x, std::int64_t y)
{
    return x >= view.left && x < view.right && y >= view.top && y < view.bottom;
}

// A 1-pixel line at a ratio above 1: `pen` device lines side by side, from the anchor of one end
// to the anchor of the other, offset across the major axis.
void deviceLine(const raster::View &view, const DeviceMapping &map, const Command &c,
                const raster::LinePattern &pattern)
{
    const std::int64_t x0 = map.anchor(c.a), y0 = map.anchor(c.b);
    const std::int64_t x1 = map.anchor(c.c), y1 = map.anchor(c.d);
    // A tie counts as x-major, so an exact diagonal is thickened downwards.
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const std::int64_t last = map.pen - 1;
    // The view is a rectangle, so if both ends of the first and of the last parallel line are
    // inside, everything between them is too, and the unclipped routine may be used. It takes no
    // pattern, so broken lines go the other way.
    const bool inside = !pattern.period && insideView(view, x0, y0) && insideView(view, x1, y1)
                        && insideView(view, xMajor ? x0 : x0 + last, xMajor ? y0 + last : y0)
                        && insideView(view, xMajor ? x1 : x1 + last, xMajor ? y1 + last : y1);
    for (int k = 0; k < map.pen; ++k) {
        const std::int64_t ox = xMajor ? 0 : k, oy = xMajor ? k : 0;
        if (inside)
            raster::solidLineInside(view, int(x0 + ox), int(y0 + oy), int(x1 + ox), int(y1 + oy), c.pixel);
        else
            raster::line(view, x0 + ox, y0 + oy, x1 + ox, y1 + oy, c.pixel, pattern);
    }
}

// The snapshot's picture, in its own coordinates, into the view.
void draw(const raster::View &view, const Snapshot &snapshot)
{
    const int width = snapshot.deviceWidth(), height = snapshot.deviceHeight();
    // A finished image spares replaying the commands, and must be tested first because a recording
    // may be present as well.
    if (snapshot.current) {
        raster::copy(view, 0, 0, raster::sourceOf(*snapshot.current), 0, 0, width, height);
        return;
    }
    const Recording *recording = snapshot.recording.get();
    // Without a recording the image is the whole picture; with Start::Image it is only the ground
    // the commands are drawn on.
    if (!recording || recording->start == Start::Image)
        raster::copy(view, 0, 0, raster::sourceOf(snapshot.image), 0, 0, width, height);
    else if (recording->start == Start::Fill)
        startFill(view, *recording, snapshot.map);
    if (recording)
        play(view, *recording, snapshot.map);
}

void stretch(const raster::View &view, const QRectF &target, const Snapshot &source, const QRectF &from);

// A copy is drawn straight from its source's record into the part of the view it covers: the
// source's own image need not be written for it.
void playCopy(const raster::View &view, const CopyCommand &c, const DeviceMapping &map)
{
    const Snapshot &source = *c.source;
    const DeviceMapping &from = source.map;
    if (!(from == map)) {
        // A picture of another ratio is resampled into the device rectangle it covers.
        const auto [x0, x1] = std::pair{map.edge(c.dx), map.edge(std::int64_t(c.dx) + c.width)};
        const auto [y0, y1] = std::pair{map.edge(c.dy), map.edge(std::int64_t(c.dy) + c.height)};
        // The source rectangle is measured with the source's own mapping. Copying 10 logical
        // pixels from 0 to 5, from a picture of ratio 1 to one of ratio 2, reads device columns 0
        // to 10 and writes 10 to 30. The sums are made in 64 bits so that a far corner does not
        // overflow.
        const auto [u0, u1] = std::pair{from.edge(c.sx), from.edge(std::int64_t(c.sx) + c.width)};
        const auto [v0, v1] = std::pair{from.edge(c.sy), from.edge(std::int64_t(c.sy) + c.height)};
        stretch(view, QRectF(qreal(x0), qreal(y0), qreal(x1 - x0), qreal(y1 - y0)), source,
                QRectF(qreal(u0), qreal(v0), qreal(u1 - u0), qreal(v1 - v0)));
        return;
    }
    // Both in the same device pixels: the copy's device rectangle has the target's size, read
    // from the source's device position of its logical corner.
    const int dx = toInt(map.edge(c.dx)), dy = toInt(map.edge(c.dy));
    const int sx = toInt(map.edge(c.sx)), sy = toInt(map.edge(c.sy));
    // The size is the difference of two edges, not the width times the ratio, so that copies
    // placed side by side meet exactly in the target.
    const int width = toInt(map.edge(std::int64_t(c.dx) + c.width) - dx);
    const int height = toInt(map.edge(std::int64_t(c.dy) + c.height) - dy);
    // The region is what remains of the copy within both the view and the source, counted from the
    // copy's own top left corner.
    const raster::CopyRegion region = raster::copyRegion(view.left, view.top, view.right, view.bottom, dx, dy,
                                                         source.deviceWidth(), source.deviceHeight(), sx, sy,
                                                         width, height);
    if (region.empty())
        return;
    raster::View inner = view;
    // Shifts the origin so that the source's coordinates address the target's memory: with dx 100
    // and sx 30, source column 40 falls on column 110. The stride counts pixels, not bytes.
    inner.origin = view.origin + (std::int64_t(dy) - sy) * view.stride + (std::int64_t(dx) - sx);
    // The bounds are in source coordinates too. They keep the source's commands, which know
    // nothing of this copy, within the rectangle it covers.
    inner.left = int(sx + region.left);
    inner.top = int(sy + region.top);
    inner.right = int(sx + region.right);
    inner.bottom = int(sy + region.bottom);
    draw(inner, source);
}

void playText(const raster::View &view, const TextCommand &c, const DeviceMapping &map)
{
    // The margin leaves room on each side of the cell for glyphs whose ink reaches beyond it.
    const int m = TextSprite::margin;
    if (map.identity()) {
        const TextSprite &sprite = textSprites().get({c.fontKey, c.text, c.color, 1}, [&] {
            TextSprite made{QImage(c.width + 2 * m, c.height + 2 * m, QImage::Format_ARGB32_Premultiplied),
                            QPoint()};
            // A new QImage holds undefined pixels, and inkOf() would take them for ink.
            made.image.fill(Qt::transparent);
            QPainter painter(&made.image);
            painter.setFont(c.font);
            painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
            painter.drawText(QPointF(m, m + std::ceil(c.ascent)), c.text);
            // Painting must have ended before the image is read and then replaced by its cropped
            // copy.
            painter.end();
            const QRect ink = inkOf(made.image);
            // Remembers where the ink lay before cropping. Ink starting 3 pixels into the cell has
            // the offset m + 3, and the blend below subtracts m again, which puts it at c.x + 3. A
            // text of spaces only leaves no ink and is kept as a null image.
            made.offset = ink.topLeft();
            made.image = ink.isEmpty() ? QImage() : made.image.copy(ink);
            return made;
        });
        raster::blendSourceOver(view, c.x - m + sprite.offset.x(), c.y - m + sprite.offset.y(),
                                raster::sourceOf(sprite.image));
        return;
    }
    // At a higher ratio Qt sets the glyphs at ratio × the font's pixel size, on a sprite whose
    // device margin is whole; the baseline lies at the device edge of its logical row.
    const int margin = int(std::ceil(m * map.ratio));
    const std::int64_t cellX = map.edge(c.x), cellY = map.edge(c.y);
    const int ascent = int(std::ceil(c.ascent));
    const int baseline = int(map.edge(std::int64_t(c.y) + ascent) - cellY);
    const TextSprite &sprite = textSprites().get({c.fontKey, c.text, c.color, double(map.ratio)}, [&] {
        const int width = int(std::ceil(c.width * map.ratio)) + 2 * margin;
        const int height = int(std::ceil(c.height * map.ratio)) + 2 * margin;
        TextSprite made{QImage(width, height, QImage::Format_ARGB32_Premultiplied), QPoint()};
        made.image.fill(Qt::transparent);
        // From here on the painter counts in logical units, so the font is used unchanged.
        made.image.setDevicePixelRatio(double(map.ratio));
        QPainter painter(&made.image);
        painter.setFont(c.font);
        painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        // Dividing by the ratio undoes the painter's scaling: with margin + baseline = 30 at ratio
        // 2, the text is placed at 15 and its baseline falls on device row 30.
        painter.drawText(QPointF(margin / double(map.ratio), (margin + baseline) / double(map.ratio)),
                         c.text);
        painter.end();
        const QRect ink = inkOf(made.image);
        made.offset = ink.topLeft();
        made.image = ink.isEmpty() ? QImage() : made.image.copy(ink);
        // The cropped copy carries the ratio along; it is reset because the sprite is blended one
        // to one in device pixels.
        made.image.setDevicePixelRatio(1);
        return made;
    });
    raster::blendSourceOver(view, toInt(cellX - margin + sprite.offset.x()),
                            toInt(cellY - margin + sprite.offset.y()), raster::sourceOf(sprite.image));
}

void stretch(const raster::View &view, const QRectF &target, const Snapshot &source, const QRectF &from)
{
    // An empty view has no first pixel whose address could be taken for the QImage below.
    if (view.empty())
        return;
    // Unlike a plain copy, this has the source write its whole image, which it then keeps for
    // later calls.
    QImage picture = source.pixels();  // a shallow copy, read in its device pixels
    picture.setDevicePixelRatio(1);
    // Qt draws into the view's rectangle of the target's memory, in the view's coordinates.
    QImage part(reinterpret_cast<uchar *>(view.at(view.left, view.top)), view.right - view.left,
                view.bottom - view.top, qsizetype(view.stride * 4), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&part);
    // The wrapped image begins at the view's corner, so the view's coordinates are moved back by
    // that much.
    painter.translate(-view.left, -view.top);
    // Source replaces the pixels, alpha included; the default mode would let the old picture show
    // through transparent parts.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, picture, from);
}

void playStretch(const raster::View &view, const StretchCommand &c, const DeviceMapping &map)
{
    // At ratio 1 on both sides the rectangles pass through as they are, fractions included.
    // Otherwise mapped() cuts their corners to whole logical pixels before taking the device
    // edges.
    if (map.identity() && c.source->map.identity()) {
        stretch(view, c.target, *c.source, c.from);
        return;
    }
    const DeviceMapping &from = c.source->map;
    auto mapped = [](const DeviceMapping &m, const QRectF &r) {
        const std::int64_t x0 = m.edge(std::int64_t(r.left())), y0 = m.edge(std::int64_t(r.top()));
        const std::int64_t x1 = m.edge(std::int64_t(r.left() + r.width()));
        const std::int64_t y1 = m.edge(std::int64_t(r.top() + r.height()));
        return QRectF(qreal(x0), qreal(y0), qreal(x1 - x0), qreal(y1 - y0));
    };
    // Each rectangle goes through the mapping of the picture it belongs to, as the two ratios may
    // differ.
    stretch(view, mapped(map, c.target), *c.source, mapped(from, c.from));
}

}  // namespace

// Fills the view except for the recording's cover rectangle, whose pixels are left as they were,
// so the commands that follow have to write them. An empty cover means the whole view is filled.
void startFill(const raster::View &view, const Recording &recording, const DeviceMapping &map)
{
    const TRect &c = recording.cover;
    if (c.Left >= c.Right || c.Top >= c.Bottom) {
        raster::fill(view, view.left, view.top, view.right, view.bottom, recording.fill);
        return;
    }
    const int left = toInt(map.edge(c.Left)), top = toInt(map.edge(c.Top));
    const int right = toInt(map.edge(c.Right)), bottom = toInt(map.edge(c.Bottom));
    // Four bands surround the cover: full-width ones above and below, then left and right only
    // between its top and bottom, so no pixel is filled twice. For a cover of 10..90 by 5..45 in a
    // 100 by 50 view, the side bands span rows 5 to 45.
    raster::fill(view, view.left, view.top, view.right, top, recording.fill);
    raster::fill(view, view.left, bottom, view.right, view.bottom, recording.fill);
    raster::fill(view, view.left, top, left, bottom, recording.fill);
    raster::fill(view, right, top, view.right, bottom, recording.fill);
}

namespace {

// A line whose coordinates are the view's pixels, one pixel wide.
void logicalLine(const raster::View &view, const Command &c)
{
    // The quick routine does no clipping, so both ends must be inside the view; a broken line
    // needs the general one for its pattern.
    if (c.style == psSolid && raster::insideView(view, c.a, c.b) && raster::insideView(view, c.c, c.d))
        raster::solidLineInside(view, c.a, c.b, c.c, c.d, c.pixel);
    else
        raster::line(view, c.a, c.b, c.c, c.d, c.pixel, patternOf(c.style));
}

// Every command at ratio 1, where logical and device pixels are the same.
void playLogical(const raster::View &view, const Recording &recording, const DeviceMapping &map)
{
    // The order matters: a later command overwrites or blends with what earlier ones left.
    for (const Command &c : recording.commands) {
        switch (c.op) {
        case Op::Fill: raster::fill(view, c.a, c.b, c.c, c.d, c.pixel); break;
        case Op::Line:
        case Op::DeviceLine: logicalLine(view, c); break;
        case Op::Pixel:
        case Op::DevicePixel: raster::setPixel(view, c.a, c.b, c.pixel); break;
        // For texts, copies and stretches, c.a is an index into the recording's list, not a
        // coordinate.
        case Op::Text: playText(view, recording.texts[std::size_t(c.a)], map); break;
        case Op::Copy: playCopy(view, recording.copies[std::size_t(c.a)], map); break;
        case Op::Stretch: playStretch(view, recording.stretches[std::size_t(c.a)], map); break;
        }
    }
}

void playDevice(const raster::View &view, const Recording &recording, const DeviceMapping &map)
{
    const DevicePatterns patterns(map);
    for (const Command &c : recording.commands) {
        switch (c.op) {
        case Op::Fill: deviceFill(view, map, c.a, c.b, c.c, c.d, c.pixel); break;
        case Op::Line: deviceLine(view, map, c, patterns.of(c.style)); break;
        // Both spans are one logical pixel, so the result is a square of pen by pen device pixels
        // at the pixel's anchor.
        case Op::Pixel: deviceFill(view, map, c.a, c.b, c.a + 1, c.b + 1, c.pixel); break;
        case Op::DeviceLine: logicalLine(view, c); break;  // its coordinates are the device's
        case Op::DevicePixel: raster::setPixel(view, c.a, c.b, c.pixel); break;
        case Op::Text: playText(view, recording.texts[std::size_t(c.a)], map); break;
        case Op::Copy: playCopy(view, recording.copies[std::size_t(c.a)], map); break;
        case Op::Stretch: playStretch(view, recording.stretches[std::size_t(c.a)], map); break;
        }
    }
}

}  // namespace

// Draws the commands only. The view must already hold what the recording starts from, which draw()
// sees to.
void play(const raster::View &view, const Recording &recording, const DeviceMapping &map)
{
    if (map.identity())
        playLogical(view, recording, map);
    else
        playDevice(view, recording, map);
}

// Fills `out` in place, since its pattern points at its own runs. These need room for 24 entries:
// up to four periods of psDashDotDot's six runs.
void devicePattern(TPenStyle style, const DeviceMapping &map, DevicePattern &out)
{
    const raster::LinePattern logical = patternOf(style);
    out.pattern = {};
    if (!logical.period)
        return;
    // The fewest logical periods whose device length is whole.
    int periods = 1;
    // At ratio 1.25 a psDashDot period of 11 is 13.75 device pixels, and only four of them, 55,
    // are whole. Four suffice for ratios in quarters; for others the search stops there and the
    // end is rounded.
    while (periods < 4) {
        const long double length = periods * logical.period * map.ratio;
        if (std::fabs(length - std::floor(length + 0.5L)) < 1e-9L)
            break;
        ++periods;
    }
    int count = 0;
    std::int64_t at = 0;  // logical position of the run's end
    std::int64_t previous = 0;
    for (int p = 0; p < periods; ++p) {
        for (int i = 0; i < logical.count; ++i) {
            at += logical.runs[i];
            // Rounding each run's end, measured from the pattern's start, keeps errors from adding
            // up: psDot at ratio 1.5 gives runs of 1 and 2 in some order, always 3 together. At
            // the largest ratio, 4, a run of 6 becomes 24, well within a byte.
            const std::int64_t end = map.edge(at);
            out.runs[count++] = std::uint8_t(end - previous);
            previous = end;
        }
    }
    out.pattern = {out.runs, count, int(previous)};
}

// The order of the tests matters: the commands are replayed only if no finished image exists, and
// then once, as `written` keeps the result.
const QImage &Snapshot::pixels() const
{
    if (current)
        return *current;
    if (!recording)
        return image;
    if (!written) {
        QImage picture;
        // A picture without area stays a null image, which is stored like any other so that later
        // calls return at once.
        if (width > 0 && height > 0)
            picture = newImage(deviceWidth(), deviceHeight(), double(map.ratio));
        draw(writableView(picture), *this);
        written = std::move(picture);
    }
    return *written;
}

}  // namespace canvas_detail
