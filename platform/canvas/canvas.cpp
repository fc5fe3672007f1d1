/*
 * Drawing calls become commands in a record, and the pixels of the QImage are written only when
 * something reads them or a limit is reached. A drawing method clips or checks its arguments,
 * converts the colour and calls push(); flush() then plays the record onto the image. Copying
 * between canvases passes a shared snapshot of the source picture instead of pixels. A record or
 * snapshot may be held by several owners, so writable() has to come before any change to a record.
 * TBitmap holds the image its canvas draws on and carries the picture over when size or ratio
 * changes.
 */
#include "platform/canvas/canvas.h"

#include "platform/canvas/canvas_p.h"
#include "platform/canvas/playback_p.h"
#include "platform/canvas/raster_p.h"
#include "platform/canvas/recording_p.h"
#include "platform/canvas/text_cache_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

using enum Graphics::TPenStyle;
using enum Graphics::TBrushStyle;
using enum Graphics::TFontStyle;

namespace {

// Adds in 64 bits and clamps, so 2147483647 + 5 stays 2147483647 instead of overflowing.
int saturatedSum(int a, int b)
{
    const std::int64_t sum = std::int64_t(a) + b;
    return int(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Beyond this many commands a canvas writes what it has, so the record stays within a few
// megabytes; a plot of 30 curves of 1000 points records about 30 000.
constexpr std::size_t maxRecordedCommands = std::size_t(1) << 16;
// A snapshot that would copy from a chain of this many others is written out first, so that
// writing never recurses deeply.
constexpr int maxSnapshotDepth = 4;
// A record shared with a snapshot is copied before it grows, up to this size; a longer one is
// written out instead.
constexpr std::size_t maxCopiedCommands = 64;
// Records and snapshots a canvas keeps for reuse. A picture that is drawn again and again (a plot
// painted on every change) passes through two or three of each, so once sizes are stable drawing
// allocates nothing.
constexpr std::size_t poolSize = 4;

}  // namespace

using namespace canvas_detail;

// --- TCanvas -------------------------------------------------------------------------------------

TCanvas::TCanvas(QImage *image) : m_image(image), m_store(std::make_unique<CanvasStore>())
{
    // Neither pool grows past poolSize, so returning an item to it never reallocates.
    m_store->recordings.reserve(poolSize);
    m_store->snapshots.reserve(poolSize);
}

TCanvas::~TCanvas()
{
    // Other canvases may still hold the snapshot; this clears its pointer to the image before the
    // canvas goes away.
    dropSnapshot();
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    // A line without length draws nothing, but the pen position and the change notice below still
    // follow.
    if (Pen.Style != psClear && m_drawable && (x != m_penPos.X || y != m_penPos.Y))
        push({Op::Line, Pen.Style, m_penPos.X, m_penPos.Y, x, y, toPixel(Pen.Color)});
    m_penPos = {x, y};
    changed();
}

void TCanvas::FillRect(const TRect &rect)
{
    if (m_image->isNull())
        return;
    // Clipping to the logical size makes the whole-canvas test below work for oversized rectangles
    // too: {-5, -5, 200, 50} on a 100 x 80 canvas becomes {0, 0, 100, 50}.
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, m_width);
    const int bottom = std::min(rect.Bottom, m_height);
    if (left < right && top < bottom && Brush.Style != bsClear) {
        const std::uint32_t pixel = toPixel(Brush.Color);
        if (left == 0 && top == 0 && right == m_width && bottom == m_height)
            restart(Start::Fill, pixel);  // nothing drawn before shows any more
        else
            push({Op::Fill, psSolid, left, top, right, bottom, pixel});
    }
    changed();
}

void TCanvas::FrameRect(const TRect &rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        changed();
        return;
    }
    // Right and Bottom are exclusive: {2, 3, 10, 8} has its last column at 9 and its last row at
    // 7.
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    // FillRect() draws nothing with bsClear, so the brush is made solid for the four one-pixel
    // strips and then put back.
    const TBrushStyle style = Brush.Style;
    Brush.Style = bsSolid;
    FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1});
    FillRect({rect.Left, bottom, rect.Right, rect.Bottom});
    FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
    FillRect({right, rect.Top, rect.Right, rect.Bottom});
    Brush.Style = style;
}

// Gives 0xFFFFFFFF for a point outside the canvas.
TColor TCanvas::Pixels(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFFFFFFFFu;
    // Commands still waiting in the record would otherwise be missing from the pixel read below.
    flush();
    // At a ratio above 1: the device pixel under the logical pixel's centre.
    const int dx = int(std::min<std::int64_t>(m_map.centre(x), m_image->width() - 1));
    const int dy = int(std::min<std::int64_t>(m_map.centre(y), m_image->height() - 1));
    // constScanLine() does not detach, so reading leaves an image shared with a snapshot uncopied.
    return fromPixel(reinterpret_cast<const std::uint32_t *>(m_image->constScanLine(dy))[dx]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        push({Op::Pixel, psSolid, x, y, 0, 0, toPixel(color)});
    changed();
}

// Takes device pixels and leaves the pen position alone; Pen gives only the colour, since the
// style is fixed to solid.
void TCanvas::DeviceLine(int x0, int y0, int x1, int y1)
{
    if (m_drawable && (x0 != x1 || y0 != y1))
        push({Op::DeviceLine, psSolid, x0, y0, x1, y1, toPixel(Pen.Color)});
    changed();
}

void TCanvas::DevicePixel(int x, int y, TColor color)
{
    // The limits are the device sizes here, not the logical ones SetPixel() uses.
    if (x >= 0 && y >= 0 && x < DeviceWidth() && y < DeviceHeight())
        push({Op::DevicePixel, psSolid, x, y, 0, 0, toPixel(color)});
    changed();
}

// Compares Font with the values the cached font was built from on every call, so Font can be
// changed without telling the canvas. Empty metrics mark a cache that was never filled.
const QFont &TCanvas::qfont() const
{
    if (!m_store->font.metrics || m_store->font.name != Font.Name || m_store->font.height != Font.Height
        || m_store->font.style != Font.Style) {
        QFont font(Font.Name);
        // Qt wants a pixel size above zero, so a height of 0 or less gives 1. The cache keeps the
        // unclamped height, otherwise the comparison above would fail on each call.
        font.setPixelSize(std::max(Font.Height, 1));
        font.setBold(Font.Style & fsBold);
        font.setItalic(Font.Style & fsItalic);
        font.setUnderline(Font.Style & fsUnderline);
        font.setStrikeOut(Font.Style & fsStrikeOut);
        m_store->font.name = Font.Name;
        m_store->font.height = Font.Height;
        m_store->font.style = Font.Style;
        m_store->font.font = font;
        m_store->font.key = font.key();
        m_store->font.metrics.emplace(font);
        m_store->font.metricsF.emplace(font);
    }
    return m_store->font.font;
}

const QString &TCanvas::fontKey() const
{
    // Refreshes the cache first; the key and both metrics are valid only for the Font last seen by
    // qfont().
    qfont();
    return m_store->font.key;
}

const QFontMetrics &TCanvas::metrics() const
{
    qfont();
    return *m_store->font.metrics;
}

const QFontMetricsF &TCanvas::metricsF() const
{
    qfont();
    return *m_store->font.metricsF;
}

int TCanvas::TextWidth(const QString &text) const
{
    // The font key is part of the lookup, so the same text in another font is a separate entry.
    return textWidths().get({fontKey(), text, 0}, [&] { return metrics().horizontalAdvance(text); });
}

int TCanvas::TextHeight(const QString & /*text*/) const
{
    const QFontMetricsF &m = metricsF();
    // Ascent and descent are rounded up separately, so the baseline has whole pixels on both
    // sides: 11.3 and 3.3 give 12 + 4 = 16, not 15. The text plays no part.
    return int(std::ceil(m.ascent())) + int(std::ceil(m.descent()));
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    const int right = saturatedSum(x, width);
    const int bottom = saturatedSum(y, height);
    if (Brush.Style != bsClear)
        FillRect({x, y, right, bottom});
    // Qt draws the glyphs only where the cell meets the image, with coordinates it handles well.
    if (!text.isEmpty() && !m_image->isNull() && right > 0 && bottom > 0 && x < m_width && y < m_height) {
        // writable() leaves a record nobody else holds, so push() below adds to this same one and
        // the index fits. The text entry must go in before its command, because push() may play
        // the record at once. It keeps the colour and font of this moment.
        Recording &recording = writable();
        recording.texts.push_back(
            {x, y, width, height, text, ColorToRGB(Font.Color), qfont(), fontKey(), metricsF().ascent()});
        push({Op::Text, psSolid, int(recording.texts.size() - 1), 0, 0, 0, 0});
    }
    // The pen ends at the right edge of the text, even if nothing was visible.
    m_penPos = {right, y};
    changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &canvas, const TRect &source)
{
    // 64 bits, because the span from -2000000000 to 2000000000 does not fit an int.
    const std::int64_t dw = std::int64_t(dest.Right) - dest.Left;
    const std::int64_t dh = std::int64_t(dest.Bottom) - dest.Top;
    const std::int64_t sw = std::int64_t(source.Right) - source.Left;
    const std::int64_t sh = std::int64_t(source.Bottom) - source.Top;
    if (!m_image->isNull() && !canvas.m_image->isNull() && dw > 0 && dh > 0 && sw > 0 && sh > 0) {
        if (dw == sw && dh == sh)
            recordCopy(dest.Left, dest.Top, canvas.snapshot(), source.Left, source.Top, int(dw), int(dh));
        else {
            // The snapshot comes before writable(): when a canvas copies from itself, snapshot()
            // may flush the record and leave an earlier reference dangling. It also fixes the
            // source as it was before this copy.
            std::shared_ptr<const Snapshot> from = canvas.snapshot();
            Recording &recording = writable();
            // Depth is one more than that of the deepest source; snapshot() uses it to cut long
            // chains.
            recording.depth = std::max(recording.depth, from->depth() + 1);
            recording.opaque = recording.opaque && from->opaque;
            recording.stretches.push_back({QRectF(dest.Left, dest.Top, double(dw), double(dh)),
                                           std::move(from),
                                           QRectF(source.Left, source.Top, double(sw), double(sh))});
            push({Op::Stretch, psSolid, int(recording.stretches.size() - 1), 0, 0, 0, 0});
        }
    }
    changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    // Sharing a snapshot means later drawing on the bitmap does not alter what was recorded here.
    if (!m_image->isNull() && bitmap.Width() > 0 && bitmap.Height() > 0)
        recordCopy(x, y, bitmap.Canvas().snapshot(), 0, 0, bitmap.Width(), bitmap.Height());
    changed();
}

bool TCanvas::Opaque() const
{
    // While a record is pending its flag describes the picture; otherwise the value left by the
    // last flush() holds.
    return m_drawable && (m_recording ? m_recording->opaque : m_imageOpaque);
}

// Called before the picture changes. Others may go on using the snapshot, but it must no longer
// read the live image, so its pointer to it is cleared.
void TCanvas::dropSnapshot() const
{
    if (!m_snapshot)
        return;
    m_snapshot->current = nullptr;
    // Pooled even while others hold it; snapshot() takes it again only once the pool is its sole
    // owner.
    if (m_store->snapshots.size() < poolSize) {
        if (m_snapshot.use_count() == 1)
            m_snapshot->clear();
        m_store->snapshots.push_back(std::move(m_snapshot));
    }
    m_snapshot.reset();
}

// Puts a record up for reuse, also when a snapshot still holds it. It is then left uncleared, and
// freshRecording() passes over it until that holder lets go.
void TCanvas::retire(std::shared_ptr<Recording> recording) const
{
    if (m_store->recordings.size() >= poolSize)
        return;
    if (recording.use_count() == 1)
        recording->clear();  // lets go of the snapshots its copies hold
    m_store->recordings.push_back(std::move(recording));
}

std::shared_ptr<Recording> TCanvas::freshRecording() const
{
    // Snapshots nobody else holds any more let go of the records they hold.
    for (const std::shared_ptr<Snapshot> &snapshot : m_store->snapshots)
        if (snapshot.use_count() == 1)
            snapshot->clear();
    for (std::size_t i = 0; i < m_store->recordings.size(); ++i) {
        if (m_store->recordings[i].use_count() == 1) {
            std::shared_ptr<Recording> reused = std::move(m_store->recordings[i]);
            // The last entry fills the gap, as the order in the pool does not matter.
            m_store->recordings[i] = std::move(m_store->recordings.back());
            m_store->recordings.pop_back();
            // Needed for records that were shared when retired and so kept their contents.
            reused->clear();
            return reused;
        }
    }
    return std::make_shared<Recording>();
}

// Begins a record that does not depend on earlier pixels, which lets the old commands go unplayed.
void TCanvas::restart(Start start, std::uint32_t fill)
{
    // Comes before retire(), so that a snapshot only this canvas held releases the record and it
    // can be cleared at once.
    dropSnapshot();
    if (m_recording)
        retire(std::move(m_recording));  // nothing recorded shows any more
    m_recording = freshRecording();
    m_recording->start = start;
    m_recording->fill = fill;
    // A covering copy makes the picture whatever its source is: recordCopy() says.
    m_recording->opaque = start == Start::Covered || (start == Start::Fill && (fill >> 24) == 0xFF);
}

// Returns a record this canvas alone holds, with no current snapshot. The reference lasts only
// until the next flush() or restart().
Recording &TCanvas::writable()
{
    dropSnapshot();
    // A shared record of 50 commands is copied; one of 1000 is flushed, which leaves m_recording
    // empty for the step below. With keptDrawings it is copied at any length.
    if (m_recording && m_recording.use_count() > 1) {
        // A snapshot holds this recording as it is.
        if (m_recording->commands.size() <= maxCopiedCommands || keptDrawings) {
            std::shared_ptr<Recording> copy = freshRecording();
            *copy = *m_recording;
            retire(std::exchange(m_recording, std::move(copy)));
        } else {
            flush();
        }
    }
    if (!m_recording) {
        m_recording = freshRecording();  // on the image as it is
        m_recording->opaque = m_imageOpaque;
    }
    return *m_recording;
}

void TCanvas::push(const Command &command)
{
    // The common case, a line added to a record nobody else holds, takes no detour.
    Recording *recording = m_recording.get();
    // A current snapshot also needs the detour, even if it does not hold this record, because the
    // picture is about to change.
    if (!recording || m_snapshot || m_recording.use_count() > 1)
        recording = &writable();
    recording->commands.push_back(command);
    // The command is already in the record, so it is written with the rest. References to the
    // record may be invalid after this.
    if (recording->commands.size() >= maxRecordedCommands && !keptDrawings)
        flush();
}

void TCanvas::recordCopy(int dx, int dy, std::shared_ptr<const Snapshot> source, int sx, int sy, int width,
                         int height)
{
    // The region's edges count from dx and dy: with dx = -10, a left edge of 10 writes from column
    // 0.
    const raster::CopyRegion region = raster::copyRegion(0, 0, m_width, m_height, dx, dy, source->width,
                                                         source->height, sx, sy, width, height);
    if (region.empty())
        return;
    // A copy over the whole canvas hides all earlier drawing, so the old record is dropped. The
    // caller's source stays valid, as it is held by its own pointer.
    if (dx + region.left == 0 && dy + region.top == 0 && dx + region.right == m_width
        && dy + region.bottom == m_height)
        restart(Start::Covered);
    Recording &recording = writable();
    recording.depth = std::max(recording.depth, source->depth() + 1);
    const TRect written = Rect(int(dx + region.left), int(dy + region.top), int(dx + region.right),
                               int(dy + region.bottom));
    // Keeps the largest single copied rectangle, not a union: 100 x 50 replaces 60 x 60, as 5000
    // exceeds 3600. The first of equal areas stays.
    const TRect &cover = recording.cover;
    if (std::int64_t(written.Right - written.Left) * (written.Bottom - written.Top)
        > std::int64_t(cover.Right - cover.Left) * (cover.Bottom - cover.Top))
        recording.cover = written;
    // After a covering restart the flag begins true, so the source alone decides it.
    recording.opaque = recording.opaque && source->opaque;
    recording.copies.push_back({dx, dy, std::move(source), sx, sy, width, height});
    push({Op::Copy, psSolid, int(recording.copies.size() - 1), 0, 0, 0, 0});
}

// Swaps in a buffer whose pixels are leftovers, so the caller must overwrite all of it. The
// previous image becomes the spare and can be swapped back once no snapshot shares it.
void TCanvas::freshBuffer() const
{
    if (m_store->spare.isDetached() && m_store->spare.size() == m_image->size()) {
        std::swap(*m_image, m_store->spare);
        return;
    }
    QImage made = newImage(m_image->width(), m_image->height(), double(m_map.ratio));
    m_store->spare = std::exchange(*m_image, std::move(made));
}

// Const because it changes where the picture is kept, not what it shows.
void TCanvas::flush() const
{
    if (!m_recording)
        return;
    // Taken out first: should writing fail half-way, what was written stays, as with drawing at
    // once, and nothing is written twice.
    std::shared_ptr<Recording> recording = std::move(m_recording);
    // With a null image the commands are simply discarded.
    if (!m_image->isNull()) {
        // An image that starts from scratch and is shared with a snapshot gets other memory rather
        // than a copy of what it will lose.
        if (recording->start != Start::Image && !m_image->isDetached())
            freshBuffer();
        const raster::View view = writableView(*m_image);
        if (recording->start == Start::Fill)
            startFill(view, *recording, m_map);
        play(view, *recording, m_map);
    }
    m_imageOpaque = recording->opaque && !m_image->isNull();
    // The image now shows exactly what this snapshot describes, so the snapshot may read it
    // directly until dropSnapshot() ends that.
    if (m_snapshot && m_snapshot->recording == recording)
        m_snapshot->current = m_image;
    retire(std::move(recording));
}

// Returns the same snapshot until the picture changes, so repeated copies from an unchanged canvas
// share one.
std::shared_ptr<const Snapshot> TCanvas::snapshot() const
{
    // Flushing first makes the new snapshot rest on the finished image, with no chain behind it.
    if (m_recording && m_recording->depth >= maxSnapshotDepth && !keptDrawings)
        flush();
    if (!m_snapshot) {
        std::shared_ptr<Snapshot> made;
        for (std::size_t i = 0; i < m_store->snapshots.size() && !made; ++i) {
            if (m_store->snapshots[i].use_count() == 1) {
                made = std::move(m_store->snapshots[i]);
                m_store->snapshots[i] = std::move(m_store->snapshots.back());
                m_store->snapshots.pop_back();
            }
        }
        if (!made)
            made = std::make_shared<Snapshot>();
        // A pooled snapshot may have been in use when it was dropped and still carry its old
        // contents.
        made->clear();
        made->width = m_width;
        made->height = m_height;
        made->map = m_map;
        made->opaque = Opaque();
        made->recording = m_recording;
        // The image is needed only where the picture builds on it. Leaving it out for a filled or
        // covered start keeps it unshared, so flush() can write in place.
        if (!m_recording || m_recording->start == Start::Image)
            made->image = *m_image;
        // With commands pending the image is out of date, so the snapshot must not read it yet.
        made->current = m_recording ? nullptr : m_image;
        m_snapshot = std::move(made);
    }
    return m_snapshot;
}

// --- TBitmap -------------------------------------------------------------------------------------

TBitmap::TBitmap() : m_canvas(&m_image) {}

void TBitmap::SetWidth(int width)
{
    SetSize(width, m_height);
}

void TBitmap::SetHeight(int height)
{
    SetSize(m_width, height);
}

void TBitmap::SetSize(int width, int height)
{
    resize(std::max(width, 0), std::max(height, 0), m_canvas.m_map);
}

void TBitmap::SetDeviceRatio(double ratio)
{
    resize(m_width, m_height, DeviceMapping::forRatio(ratio));
}

double TBitmap::DeviceRatio() const
{
    return double(m_canvas.m_map.ratio);
}

// Sizes are logical. The old picture stays at the top left, and new area is transparent black.
void TBitmap::resize(int width, int height, const DeviceMapping &map)
{
    if (width == m_width && height == m_height && map == m_canvas.m_map)
        return;
    // Made before any member changes; it stays null if either side is 0.
    QImage image;
    if (width > 0 && height > 0)
        image = newImage(map.size(width), map.size(height), double(map.ratio));
    // Has to be taken while the canvas still has its old image, size and mapping.
    std::shared_ptr<const Snapshot> old;
    if (!m_image.isNull() && !image.isNull())
        old = m_canvas.snapshot();
    m_image = std::move(image);
    // freshBuffer() compares only device sizes, so a spare made for another ratio must not
    // survive.
    m_canvas.m_store->spare = QImage();
    m_canvas.m_drawable = !m_image.isNull();
    m_width = width;
    m_height = height;
    m_canvas.m_width = width;
    m_canvas.m_height = height;
    m_canvas.m_map = map;
    // Also drops the snapshot taken above, whose pointer to the live image may by now lead to the
    // new one. Nothing may read it before this.
    m_canvas.restart(Start::Fill, 0);  // transparent black
    if (old) {
        // Going from 100 x 80 to 60 x 120 keeps 60 x 80.
        const int keptWidth = std::min(width, old->width);
        const int keptHeight = std::min(height, old->height);
        m_canvas.recordCopy(0, 0, std::move(old), 0, 0, keptWidth, keptHeight);
    }
}

const QImage &TBitmap::Image() const
{
    // Drawing done after this call reaches the image only with a later flush.
    m_canvas.flush();
    return m_image;
}
