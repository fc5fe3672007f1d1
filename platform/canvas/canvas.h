#pragma once
// Raster drawing as the plot component expects it: TBitmap, TCanvas, TPen, TBrush, TFont over a
// QImage.
//
// The semantics are those of the component platform's canvas:
// - a rectangle (Left, Top, Right, Bottom) covers the columns Left .. Right - 1 and the rows
//   Top .. Bottom - 1: its right column and bottom row are excluded;
// - LineTo draws from the pen position to the point, leaving the end pixel out, and moves the pen
//   position there;
// - FrameRect draws a 1-pixel frame along the inside of the rectangle with the brush colour;
// - TextOut draws the text with its top left corner at the point, on a cell filled with the brush
//   colour, and moves the pen position to the end of the text.
// Pixels, lines, fills and copies are written by our own code (platform/canvas/raster_p.h), so they are
// exact and cost only what they touch: a line whose ends lie millions of pixels outside the image
// is clipped arithmetically and draws the same pixels as the unclipped line would. Only text is
// rasterised by Qt.
//
// A canvas records what is drawn on it and writes the pixels when they are wanted: when they are
// read (Pixels, TBitmap::Image), shown, or the record grows long. Whatever is read is exactly what
// drawing at once would have given; a control that is painted many times before it is first shown
// (as while its window is being built) costs no pixel work for the pictures nobody sees. A copy
// of one canvas into another is written straight from the source's record into the target, so a
// picture composed from bitmaps is written once, where it is wanted.
//
// A bitmap may hold its picture at a device ratio above 1 (TBitmap::SetDeviceRatio), for a screen
// with more device pixels to the logical one: everything a canvas is told stays logical, and
// platform/canvas/device_mapping_p.h says where it lands in device pixels. At ratio 1 every pixel is the
// same as ever.

#include "platform/canvas/color.h"
#include "platform/canvas/device_mapping_p.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/geometry.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QFont;
class QFontMetrics;
class QFontMetricsF;

class TBitmap;

namespace canvas_detail {
struct Recording;
struct Snapshot;
struct Command;
struct CanvasStore;
enum class Start : std::uint8_t;
}  // namespace canvas_detail

class TCanvas {
public:
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;
    ~TCanvas();

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Called after every operation that changes the pixels.
    std::function<void()> OnChange;

    TPoint PenPos() const { return m_penPos; }
    void SetPenPos(TPoint position) { m_penPos = position; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(const TRect &rect);
    void FrameRect(const TRect &rect);

    // The colour of a pixel as RGB; 0xFFFFFFFF for a point outside the image.
    TColor Pixels(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Drawing finer than the logical pixels, for a picture whose bitmap has a device ratio above
    // 1: coordinates are device pixels of the image (DeviceWidth × DeviceHeight, the same as the
    // logical size at ratio 1), a line is one device pixel wide in the pen's colour, its end left
    // out, and both are clipped to the image. The pen position is not moved. At ratio 1 they draw
    // exactly what LineTo and SetPixel draw there.
    long double DeviceScale() const { return m_map.ratio; }
    int DeviceSize(int logical) const { return m_map.size(logical); }
    int DeviceWidth() const { return m_map.size(m_width); }
    int DeviceHeight() const { return m_map.size(m_height); }
    void DeviceLine(int x0, int y0, int x1, int y1);
    void DevicePixel(int x, int y, TColor color);

    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    // The height of the font's character cell (ascent and descent each rounded up to whole
    // pixels), whatever the text.
    int TextHeight(const QString &text) const;

    // Copies `source` of `canvas` into `dest` of this canvas; rectangles of different sizes are
    // stretched.
    void CopyRect(const TRect &dest, const TCanvas &canvas, const TRect &source);
    // Copies the whole bitmap with its top left corner at (x, y).
    void Draw(int x, int y, const TBitmap &bitmap);

    // Whether every pixel is known to be opaque, so that nothing behind the picture shows through;
    // answered without writing anything. False for an empty image.
    bool Opaque() const;

    // The picture as it stands, as the drawing that made it, for playing it onto another medium
    // (platform/canvas/painter_playback_p.h). It holds commands only for what was drawn since the canvas
    // last wrote its pixels; drawn under a canvas_detail::KeepDrawing, that is everything drawn
    // since the picture was last covered whole.
    std::shared_ptr<const canvas_detail::Snapshot> Drawing() const { return snapshot(); }

private:
    friend class TBitmap;
    explicit TCanvas(QImage *image);

    void changed()
    {
        if (OnChange)
            OnChange();
    }
    // Drops what was recorded: from now on the image starts as `start` says.
    void restart(canvas_detail::Start start, std::uint32_t fill = 0);
    // The record to add to, after the last snapshot (nothing may change the picture it holds).
    canvas_detail::Recording &writable();
    void push(const canvas_detail::Command &command);
    void recordCopy(int dx, int dy, std::shared_ptr<const canvas_detail::Snapshot> source, int sx, int sy,
                    int width, int height);
    // Writes what was recorded into the image.
    void flush() const;
    // Gives the image memory of its own without copying what it holds.
    void freshBuffer() const;
    // The canvas as it stands now, for a copy that may be written later.
    std::shared_ptr<const canvas_detail::Snapshot> snapshot() const;
    void dropSnapshot() const;
    void retire(std::shared_ptr<canvas_detail::Recording> recording) const;
    std::shared_ptr<canvas_detail::Recording> freshRecording() const;
    const QFont &qfont() const;
    const QString &fontKey() const;  // identifies the font in the text caches
    const QFontMetrics &metrics() const;
    const QFontMetricsF &metricsF() const;

    QImage *m_image;
    int m_width = 0, m_height = 0;       // logical; the image holds their device pixels
    canvas_detail::DeviceMapping m_map;  // how logical pixels lie on the image's device pixels
    TPoint m_penPos;
    // Drawing not yet written into the image; null when the image is up to date.
    mutable std::shared_ptr<canvas_detail::Recording> m_recording;
    // The last snapshot taken, while nothing has been drawn since.
    mutable std::shared_ptr<canvas_detail::Snapshot> m_snapshot;
    bool m_drawable = false;             // the image is not empty (kept by TBitmap, asked for on every line)
    mutable bool m_imageOpaque = false;  // the image's pixels, as written, are all opaque
    // The pools of records and snapshots, the spare image memory and the font cache
    // (platform/canvas/canvas_p.h).
    const std::unique_ptr<canvas_detail::CanvasStore> m_store;
};

// An off-screen image with its own canvas. A new bitmap is empty (0 × 0). Resizing keeps the part
// of the old content that still fits; new pixels are transparent black.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Negative sizes count as 0. Raises std::bad_alloc when the image cannot be allocated.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Device pixels to the logical one (1 unless set; kept within 1 .. 4). Every size, position
    // and coordinate stays logical; the image holds the picture at the ratio, as
    // platform/canvas/device_mapping_p.h maps it. Changing it keeps the picture, resampled, until it is
    // drawn again.
    void SetDeviceRatio(double ratio);
    double DeviceRatio() const;

    TCanvas &Canvas() { return m_canvas; }
    const TCanvas &Canvas() const { return m_canvas; }

    // The pixels (premultiplied ARGB, every pixel drawn here opaque) at the device ratio, which
    // the image carries as its devicePixelRatio; a null image while the bitmap is empty. Writes
    // what the canvas recorded first.
    const QImage &Image() const;

private:
    void resize(int width, int height, const canvas_detail::DeviceMapping &map);

    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    TCanvas m_canvas;
};
