#include "platform/canvas/painter_playback_p.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

using enum Graphics::TPenStyle;

namespace canvas_detail {

LineStroke strokeOf(const Command &line)
{
    const double dx = double(line.c) - line.a, dy = double(line.d) - line.b;
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    // Half a pixel back along the line from each end's centre: at the edge its major axis crosses.
    const QPointF back = steps > 0 ? QPointF(dx / steps, dy / steps) / 2 : QPointF();
    const QPointF half(0.5, 0.5);
    return {QPoint(line.a, line.b), QPoint(line.c, line.d), QPointF(line.a, line.b) + half - back,
            QPointF(line.c, line.d) + half - back};
}

namespace {

// Where a source's drawing lands: its coordinates mapped into the painter's, and the rectangle of
// the painter's coordinates it may touch.
struct Frame {
    QTransform map;
    QRectF clip;
};

// The broken styles' runs, in line widths, as the raster layer draws them.
QVector<qreal> dashesOf(TPenStyle style)
{
    switch (style) {
    case psDash: return {6, 2};
    case psDot: return {1, 1};
    case psDashDot: return {6, 2, 1, 2};
    case psDashDotDot: return {6, 2, 1, 2, 1, 2};
    default: return {};
    }
}

QColor colorOf(std::uint32_t pixel)
{
    return QColor::fromRgba(pixel);
}

// The part of the segment inside `clip` (Liang and Barsky), with how far along the segment it
// starts; nothing when it misses. Ends millions of pixels away are cut here, so that no medium
// gets coordinates it handles badly.
struct Clipped {
    QPointF from, to;
    qreal skipped = 0;
};
std::optional<Clipped> clipSegment(QPointF from, QPointF to, const QRectF &clip)
{
    const qreal dx = to.x() - from.x(), dy = to.y() - from.y();
    qreal t0 = 0, t1 = 1;
    const qreal p[4] = {-dx, dx, -dy, dy};
    const qreal q[4] = {from.x() - clip.left(), clip.right() - from.x(), from.y() - clip.top(),
                        clip.bottom() - from.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 >= t1)
        return std::nullopt;
    const QPointF d(dx, dy);
    return Clipped{from + t0 * d, from + t1 * d, t0 * std::hypot(dx, dy)};
}

class Player {
public:
    explicit Player(QPainter &painter) : m_painter(painter) {}

    void play(const Snapshot &drawing, const Frame &frame, int depth);

private:
    // Solid lines that join end to start are drawn as one path, through the centres of the
    // pixels where they meet.
    void line(const Command &c, const Frame &frame, qreal width);
    void endPath();
    void fill(const QRectF &rect, std::uint32_t pixel, const Frame &frame);
    void text(const TextCommand &c, const Frame &frame);
    void copy(const CopyCommand &c, const Frame &frame, int depth);
    void stretch(const StretchCommand &c, const Frame &frame, int depth);
    void image(const QImage &picture, const QRectF &target, const Frame &frame);

    QPainter &m_painter;
    QPainterPath m_path;
    QPointF m_pathTo;       // where the last line's stroke ends, not yet in the path
    int m_pathHeading = 0;  // the last line's major axis and direction
    std::uint32_t m_pathPixel = 0;
    QRectF m_pathClip;
    qreal m_pathWidth = 1;
    std::optional<QPoint> m_pathEnd;  // the last line's end, in the recording's pixels
};

// Deeper chains of copies than a canvas ever keeps are drawn from their pixels.
constexpr int maxDepth = 16;

void Player::play(const Snapshot &drawing, const Frame &outer, int depth)
{
    const Frame frame{outer.map, outer.clip & outer.map.mapRect(QRectF(0, 0, drawing.width, drawing.height))};
    if (frame.clip.isEmpty())
        return;
    const Recording *recording = drawing.recording.get();
    if (depth > maxDepth) {
        image(drawing.pixels(), QRectF(0, 0, drawing.width, drawing.height), frame);
        return;
    }
    if (!recording || recording->start == Start::Image)
        image(drawing.image, QRectF(0, 0, drawing.width, drawing.height), frame);
    if (!recording)
        return;
    if (recording->start == Start::Fill)
        fill(QRectF(0, 0, drawing.width, drawing.height), recording->fill, frame);
    // Device lines and pixels are in the picture's device pixels: the same map, scaled down by the
    // picture's ratio, and strokes one device pixel wide, as they show on the screen.
    const double toLogicalX = drawing.deviceWidth() > 0 ? double(drawing.width) / drawing.deviceWidth() : 1;
    const double toLogicalY = drawing.deviceHeight() > 0 ? double(drawing.height) / drawing.deviceHeight()
                                                         : 1;
    const Frame device{QTransform::fromScale(toLogicalX, toLogicalY) * frame.map, frame.clip};
    const qreal devicePen = std::min(toLogicalX, toLogicalY);
    Op lastLine = Op::Line;
    for (const Command &c : recording->commands) {
        // A path joins lines of one kind only: a device line's ends are not a logical line's.
        if ((c.op != Op::Line && c.op != Op::DeviceLine) || c.op != lastLine)
            endPath();
        if (c.op == Op::Line || c.op == Op::DeviceLine)
            lastLine = c.op;
        switch (c.op) {
        case Op::Fill: fill(QRectF(c.a, c.b, double(c.c) - c.a, double(c.d) - c.b), c.pixel, frame); break;
        case Op::Line: line(c, frame, 1); break;
        case Op::DeviceLine: line(c, device, devicePen); break;
        case Op::Pixel: fill(QRectF(c.a, c.b, 1, 1), c.pixel, frame); break;
        case Op::DevicePixel: fill(QRectF(c.a, c.b, 1, 1), c.pixel, device); break;
        case Op::Text: text(recording->texts[std::size_t(c.a)], frame); break;
        case Op::Copy: copy(recording->copies[std::size_t(c.a)], frame, depth); break;
        case Op::Stretch: stretch(recording->stretches[std::size_t(c.a)], frame, depth); break;
        }
    }
    endPath();
}

void Player::line(const Command &c, const Frame &frame, qreal width)
{
    const LineStroke stroke = strokeOf(c);
    const std::optional<Clipped> part = clipSegment(frame.map.map(stroke.from), frame.map.map(stroke.to),
                                                    frame.clip);
    if (c.style != psSolid) {
        endPath();
        if (!part)
            return;
        QPen pen(colorOf(c.pixel), width, Qt::CustomDashLine, Qt::FlatCap);
        const QVector<qreal> dashes = dashesOf(c.style);
        qreal period = 0;
        for (qreal run : dashes)
            period += run;
        pen.setDashPattern(dashes);
        // The runs go on where the part cut away would have left them.
        pen.setDashOffset(std::fmod(part->skipped, period));
        m_painter.save();
        m_painter.setClipRect(frame.clip, Qt::IntersectClip);
        m_painter.setPen(pen);
        m_painter.drawLine(part->from, part->to);
        m_painter.restore();
        return;
    }
    if (!part) {
        endPath();
        return;
    }
    // Which way the line runs along its major axis: ±1 along x, ±2 along y.
    const std::int64_t dx = std::int64_t(stroke.end.x()) - stroke.first.x();
    const std::int64_t dy = std::int64_t(stroke.end.y()) - stroke.first.y();
    const int heading = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? 1 : -1) : (dy > 0 ? 2 : -2);
    const bool continues = m_pathEnd && *m_pathEnd == stroke.first && m_pathPixel == c.pixel
                           && m_pathClip == frame.clip;
    if (!continues) {
        endPath();
        m_path.moveTo(part->from);
        m_pathPixel = c.pixel;
        m_pathClip = frame.clip;
        m_pathWidth = width;
    } else if (heading == m_pathHeading) {
        // On along the same axis: the corner lies at the centre of the pixel the two lines
        // share, so that a curve runs on smoothly (the pixels are the same as with two strokes).
        m_path.lineTo(frame.map.map(QPointF(stroke.first) + QPointF(0.5, 0.5)));
    } else {
        // Turning to the other axis (a frame's corner) the strokes meet edge to edge, exactly at
        // the pixels the canvas draws; a join there would cover only part of the corner pixel.
        m_path.lineTo(m_pathTo);
        m_path.moveTo(part->from);
    }
    m_pathTo = part->to;
    m_pathHeading = heading;
    // A line cut at the clip's edge is not continued by the next one there.
    m_pathEnd = part->to == frame.map.map(stroke.to) ? std::optional<QPoint>(stroke.end) : std::nullopt;
    if (!m_pathEnd)
        endPath();
}

void Player::endPath()
{
    m_pathEnd.reset();
    if (m_path.elementCount() == 0)
        return;
    m_path.lineTo(m_pathTo);
    m_painter.save();
    m_painter.setClipRect(m_pathClip, Qt::IntersectClip);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(colorOf(m_pathPixel), m_pathWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    m_painter.drawPath(m_path);
    m_painter.restore();
    m_path = QPainterPath();
}

void Player::fill(const QRectF &rect, std::uint32_t pixel, const Frame &frame)
{
    if (qAlpha(pixel) == 0)
        return;  // the transparent black of a new bitmap: nothing to draw
    const QRectF target = frame.map.mapRect(rect) & frame.clip;
    if (!target.isEmpty())
        m_painter.fillRect(target, colorOf(pixel));
}

void Player::text(const TextCommand &c, const Frame &frame)
{
    if ((frame.map.mapRect(QRectF(c.x, c.y, c.width, c.height)) & frame.clip).isEmpty())
        return;
    m_painter.save();
    m_painter.setClipRect(frame.clip, Qt::IntersectClip);
    m_painter.setTransform(frame.map, true);
    m_painter.setFont(c.font);
    m_painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
    // The baseline where the raster layer puts it: the cell's top plus the ascent, rounded up.
    m_painter.drawText(QPointF(c.x, c.y + std::ceil(c.ascent)), c.text);
    m_painter.restore();
}

void Player::copy(const CopyCommand &c, const Frame &frame, int depth)
{
    const QRectF covered = frame.map.mapRect(QRectF(c.dx, c.dy, c.width, c.height));
    QTransform map = frame.map;
    map.translate(double(c.dx) - c.sx, double(c.dy) - c.sy);
    play(*c.source, {map, frame.clip & covered}, depth + 1);
}

void Player::stretch(const StretchCommand &c, const Frame &frame, int depth)
{
    if (c.from.isEmpty())
        return;
    QTransform map = frame.map;
    map.translate(c.target.left(), c.target.top());
    map.scale(c.target.width() / c.from.width(), c.target.height() / c.from.height());
    map.translate(-c.from.left(), -c.from.top());
    play(*c.source, {map, frame.clip & frame.map.mapRect(c.target)}, depth + 1);
}

void Player::image(const QImage &picture, const QRectF &target, const Frame &frame)
{
    if (picture.isNull())
        return;
    m_painter.save();
    m_painter.setClipRect(frame.clip, Qt::IntersectClip);
    m_painter.setTransform(frame.map, true);
    m_painter.drawImage(target, picture, QRectF(0, 0, picture.width(), picture.height()));
    m_painter.restore();
}

}  // namespace

void playOnto(QPainter &painter, const Snapshot &drawing)
{
    painter.save();
    Player player(painter);
    player.play(drawing, {QTransform(), QRectF(0, 0, drawing.width, drawing.height)}, 0);
    painter.restore();
}

}  // namespace canvas_detail
