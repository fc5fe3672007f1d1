/*
 * Turns a canvas's recorded commands into pixels. Snapshot::pixels() does so on first demand and
 * keeps the result; draw() lays down the starting content and play() then runs the commands in
 * order. A copy command calls draw() again on its source snapshot through a shifted view of the
 * same memory, so nested recordings are played recursively without an image between them.
 * Stretching does need the source's whole image, and text comes from a shared cache of sprites.
 */
#include "platform/playback.h"

#include "platform/text_cache.h"

#include <QPainter>

#include <cmath>
#include <cstddef>

namespace canvas_detail {

namespace {

// Run lengths in pixels, drawn and skipped by turns, beginning with drawn. Dash-dot is 6 on, 2
// off, 1 on, 2 off, a period of 11.
constexpr std::uint8_t dashRuns[] = {6, 2};
constexpr std::uint8_t dotRuns[] = {1, 1};
constexpr std::uint8_t dashDotRuns[] = {6, 2, 1, 2};
constexpr std::uint8_t dashDotDotRuns[] = {6, 2, 1, 2, 1, 2};

// The pattern keeps a pointer to its runs, so they must be arrays that outlive the call. Styles
// without runs get the empty pattern.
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

// The snapshot's picture, in its own coordinates, into the view.
void draw(const raster::View &view, const Snapshot &snapshot)
{
    // A current image already holds the final result; playing the recording as well would repeat
    // its commands over it.
    if (snapshot.current) {
        raster::copy(view, 0, 0, raster::sourceOf(*snapshot.current), 0, 0, snapshot.width, snapshot.height);
        return;
    }
    const Recording *recording = snapshot.recording.get();
    if (!recording || recording->start == Start::Image)
        raster::copy(view, 0, 0, raster::sourceOf(snapshot.image), 0, 0, snapshot.width, snapshot.height);
    else if (recording->start == Start::Fill)
        startFill(view, *recording);
    if (recording)
        play(view, *recording);
}

// A copy is drawn straight from its source's record into the part of the view it covers: the
// source's own image need not be written for it.
void playCopy(const raster::View &view, const CopyCommand &c)
{
    const Snapshot &source = *c.source;
    const raster::CopyRegion region = raster::copyRegion(view.left, view.top, view.right, view.bottom, c.dx,
                                                         c.dy, source.width, source.height, c.sx, c.sy,
                                                         c.width, c.height);
    if (region.empty())
        return;
    raster::View inner = view;
    // Shifts the origin so that source coordinates address the target's memory. With dx 100 and sx
    // 20 it moves 80 pixels right, and source column 20 falls on target column 100. Widening
    // before subtracting avoids int overflow.
    inner.origin = view.origin + (std::int64_t(c.dy) - c.sy) * view.stride + (std::int64_t(c.dx) - c.sx);
    // The region counts from the copied rectangle's corner, so sx and sy bring it into source
    // coordinates. These bounds confine the source's commands to the part being copied.
    inner.left = int(c.sx + region.left);
    inner.top = int(c.sy + region.top);
    inner.right = int(c.sx + region.right);
    inner.bottom = int(c.sy + region.bottom);
    draw(inner, source);
}

void playText(const raster::View &view, const TextCommand &c)
{
    // The key must hold everything that changes the sprite's pixels; the position stays out, so
    // the same text drawn elsewhere can reuse it.
    const TextSprite &sprite = textSprites().get({c.fontKey, c.text, c.color}, [&] {
        const int m = TextSprite::margin;
        TextSprite made{QImage(c.width + 2 * m, c.height + 2 * m, QImage::Format_ARGB32_Premultiplied), QPoint()};
        made.image.fill(Qt::transparent);
        QPainter painter(&made.image);
        painter.setFont(c.font);
        painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        // The margin leaves room for glyphs that reach outside their box, and the rounded ascent
        // puts the baseline on a whole pixel row.
        painter.drawText(QPointF(m, m + std::ceil(c.ascent)), c.text);
        painter.end();
        // Only the inked rectangle is kept, with its offset for placing it later. With a margin of
        // 2 and ink starting at column 3, text at x 10 is blended at 11. Blank text keeps a null
        // image.
        const QRect ink = inkOf(made.image);
        made.offset = ink.topLeft();
        made.image = ink.isEmpty() ? QImage() : made.image.copy(ink);
        return made;
    });
    raster::blendSourceOver(view, c.x - TextSprite::margin + sprite.offset.x(),
                            c.y - TextSprite::margin + sprite.offset.y(), raster::sourceOf(sprite.image));
}

void playStretch(const raster::View &view, const StretchCommand &c)
{
    if (view.empty())
        return;
    // Writes the source's full image if it has not been written yet.
    const QImage &from = c.source->pixels();
    // Qt draws into the view's rectangle of the target's memory, in the view's coordinates.
    QImage part(reinterpret_cast<uchar *>(view.at(view.left, view.top)), view.right - view.left,
                view.bottom - view.top, qsizetype(view.stride * 4), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&part);
    painter.translate(-view.left, -view.top);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(c.target, from, c.from);
}

}  // namespace

void startFill(const raster::View &view, const Recording &recording)
{
    const TRect &c = recording.cover;
    // An empty cover means that no part may be skipped.
    if (c.Left >= c.Right || c.Top >= c.Bottom) {
        raster::fill(view, view.left, view.top, view.right, view.bottom, recording.fill);
        return;
    }
    // Four bands surround the cover: full-width ones above and below, then the sides between them.
    // In a 100 by 100 view with cover (20, 30, 80, 60), rows 0 to 29 and 60 to 99 are filled
    // whole, then columns 0 to 19 and 80 to 99 of the rows between.
    raster::fill(view, view.left, view.top, view.right, c.Top, recording.fill);
    raster::fill(view, view.left, c.Bottom, view.right, view.bottom, recording.fill);
    raster::fill(view, view.left, c.Top, c.Left, c.Bottom, recording.fill);
    raster::fill(view, c.Right, c.Top, view.right, c.Bottom, recording.fill);
}

void play(const raster::View &view, const Recording &recording)
{
    // Order matters, since later commands paint over earlier ones. For text, copy and stretch, the
    // field a is an index into the recording's own list, not a coordinate.
    for (const Command &c : recording.commands) {
        switch (c.op) {
        case Op::Fill: raster::fill(view, c.a, c.b, c.c, c.d, c.pixel); break;
        case Op::Line:
            // With both ends inside, every pixel between them is inside too, so a solid line needs
            // no clipping.
            if (c.style == psSolid && raster::insideView(view, c.a, c.b) && raster::insideView(view, c.c, c.d))
                raster::solidLineInside(view, c.a, c.b, c.c, c.d, c.pixel);
            else
                raster::line(view, c.a, c.b, c.c, c.d, c.pixel, patternOf(c.style));
            break;
        case Op::Pixel: raster::setPixel(view, c.a, c.b, c.pixel); break;
        case Op::Text: playText(view, recording.texts[std::size_t(c.a)]); break;
        case Op::Copy: playCopy(view, recording.copies[std::size_t(c.a)]); break;
        case Op::Stretch: playStretch(view, recording.stretches[std::size_t(c.a)]); break;
        }
    }
}

const QImage &Snapshot::pixels() const
{
    if (current)
        return *current;
    if (!recording)
        return image;
    // A non-positive size stores a null image, which also counts as written.
    if (!written) {
        QImage picture;
        if (width > 0 && height > 0)
            picture = newImage(width, height);
        draw(writableView(picture), *this);
        written = std::move(picture);
    }
    return *written;
}

}  // namespace canvas_detail
