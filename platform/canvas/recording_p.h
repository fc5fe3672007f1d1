#pragma once
// What a canvas records instead of drawing at once: the commands, the lists beside them, and the
// snapshots that copies read from.

#include "platform/canvas/device_mapping_p.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/raster_p.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace canvas_detail {

struct Snapshot;

// DeviceLine and DevicePixel are in device pixels of the image (TCanvas::DeviceLine): a solid line
// one device pixel wide and a single device pixel, at any ratio; every other command is logical.
enum class Op : std::uint8_t { Fill, Line, Pixel, Text, Copy, Stretch, DeviceLine, DevicePixel };

// One recorded operation, small and plain so that recording a line costs next to nothing. Texts
// and copies keep their larger parameters in lists beside the commands.
struct Command {
    Op op;
    TPenStyle style;  // of a line
    int a, b, c, d;   // fill: left, top, right, bottom; line, device line: x0, y0, x1, y1;
                      // pixel, device pixel: x, y; text, copy, stretch: index in its list
    std::uint32_t pixel;
};
struct TextCommand {
    int x, y;  // the text cell's top left corner
    int width, height;
    QString text;
    TColor color;
    QFont font;
    QString fontKey;
    qreal ascent;
};
struct CopyCommand {
    int dx, dy;
    std::shared_ptr<const Snapshot> source;
    int sx, sy, width, height;
};
struct StretchCommand {
    QRectF target;
    std::shared_ptr<const Snapshot> source;
    QRectF from;
};

// What the image holds before the recorded commands.
enum class Start : std::uint8_t {
    Image,    // its own pixels
    Fill,     // one colour everywhere
    Covered,  // nothing that shows: the first command covers the whole image
};

struct Recording {
    Start start = Start::Image;
    std::uint32_t fill = 0;
    int depth = 0;  // the longest chain of snapshots the commands copy from
    // The largest rectangle one copy overwrites whole: the fill of a recording that starts with
    // one leaves it out, since nothing drawn there before the copy shows.
    TRect cover;
    // Every pixel opaque once the commands are written: the start is, and nothing copied in may
    // bring transparency (fills, lines and pixels are opaque, text blends onto what is there).
    bool opaque = false;
    std::vector<Command> commands;
    std::vector<TextCommand> texts;
    std::vector<CopyCommand> copies;
    std::vector<StretchCommand> stretches;

    // Empty again, keeping the memory of the lists.
    void clear()
    {
        start = Start::Image;
        fill = 0;
        depth = 0;
        cover = {};
        opaque = false;
        commands.clear();
        texts.clear();
        copies.clear();
        stretches.clear();
    }
};

// A canvas's pixels at one moment: the image then, where the recording draws on it, and what was
// recorded. While the canvas still holds exactly this picture, written, `current` points to its
// image, which is then the quickest place to copy from.
struct Snapshot {
    int width = 0, height = 0;  // logical
    DeviceMapping map;          // how the picture lies on its device pixels
    bool opaque = false;
    QImage image;                                // a shallow copy; Qt copies it if it is drawn on
    std::shared_ptr<const Recording> recording;  // null: `image` is the whole picture
    mutable const QImage *current = nullptr;
    mutable std::optional<QImage> written;  // the picture, once a stretched copy needed it

    int depth() const { return recording ? recording->depth : 0; }
    int deviceWidth() const { return map.size(width); }
    int deviceHeight() const { return map.size(height); }
    const QImage &pixels() const;
    void clear()
    {
        width = height = 0;
        map = {};
        opaque = false;
        image = QImage();
        recording.reset();
        current = nullptr;
        written.reset();
    }
};

// While one lives, canvases keep what is drawn on them as commands rather than writing their
// pixels as they go (after many commands, or deep chains of copies), so that a picture painted
// meanwhile can be played whole onto a vector medium. Pixels that are read are still written.
inline int keptDrawings = 0;
class KeepDrawing {
public:
    KeepDrawing() { ++keptDrawings; }
    ~KeepDrawing() { --keptDrawings; }
    KeepDrawing(const KeepDrawing &) = delete;
    KeepDrawing &operator=(const KeepDrawing &) = delete;
};

// The stored form of a colour in the image: opaque 0xAARRGGBB.
inline std::uint32_t toPixel(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return 0xFF000000u | (std::uint32_t(GetRValue(rgb)) << 16) | (std::uint32_t(GetGValue(rgb)) << 8)
           | std::uint32_t(GetBValue(rgb));
}

inline TColor fromPixel(std::uint32_t pixel)
{
    return RGBToColor(int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF));
}

// A new image of the canvases' pixel format, of width × height device pixels at the ratio (which
// Qt is told, so that a painter shows it at its logical size); raises std::bad_alloc when it cannot
// be allocated.
QImage newImage(int width, int height, double ratio);
// The image's pixels to write; raises std::bad_alloc when its memory cannot be detached.
raster::View writableView(QImage &image);

}  // namespace canvas_detail
