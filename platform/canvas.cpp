#include "platform/canvas.h"

#include "platform/raster.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {

// Fixed RGB values of the system colours, indexed by the low byte (the standard desktop scheme).
constexpr std::array<TColor, 31> systemColors = {
    RGBToColor(200, 200, 200),  // clScrollBar
    RGBToColor(0, 0, 0),        // clBackground
    RGBToColor(153, 180, 209),  // clActiveCaption
    RGBToColor(191, 205, 219),  // clInactiveCaption
    RGBToColor(240, 240, 240),  // clMenu
    RGBToColor(255, 255, 255),  // clWindow
    RGBToColor(100, 100, 100),  // clWindowFrame
    RGBToColor(0, 0, 0),        // clMenuText
    RGBToColor(0, 0, 0),        // clWindowText
    RGBToColor(0, 0, 0),        // clCaptionText
    RGBToColor(180, 180, 180),  // clActiveBorder
    RGBToColor(244, 247, 252),  // clInactiveBorder
    RGBToColor(171, 171, 171),  // clAppWorkSpace
    RGBToColor(0, 120, 215),    // clHighlight
    RGBToColor(255, 255, 255),  // clHighlightText
    RGBToColor(240, 240, 240),  // clBtnFace
    RGBToColor(160, 160, 160),  // clBtnShadow
    RGBToColor(109, 109, 109),  // clGrayText
    RGBToColor(0, 0, 0),        // clBtnText
    RGBToColor(0, 0, 0),        // clInactiveCaptionText
    RGBToColor(255, 255, 255),  // clBtnHighlight
    RGBToColor(105, 105, 105),  // cl3DDkShadow
    RGBToColor(227, 227, 227),  // cl3DLight
    RGBToColor(0, 0, 0),        // clInfoText
    RGBToColor(255, 255, 225),  // clInfoBk
    RGBToColor(0, 0, 0),        // (unused index)
    RGBToColor(0, 102, 204),    // clHotLight
    RGBToColor(185, 209, 234),  // clGradientActiveCaption
    RGBToColor(215, 228, 242),  // clGradientInactiveCaption
    RGBToColor(0, 120, 215),    // clMenuHighlight
    RGBToColor(240, 240, 240),  // clMenuBar
};

struct ColorName {
    TColor color;
    const char *name;
};

constexpr ColorName colorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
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

constexpr std::uint8_t dashRuns[] = {6, 2};
constexpr std::uint8_t dotRuns[] = {1, 1};
constexpr std::uint8_t dashDotRuns[] = {6, 2, 1, 2};
constexpr std::uint8_t dashDotDotRuns[] = {6, 2, 1, 2, 1, 2};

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

// Adds in 64 bits and clamps, so a far-off coordinate stays far off instead of wrapping:
// 2147483600 + 100 gives 2147483647, not a negative number.
int saturatedSum(int a, int b)
{
    const std::int64_t sum = std::int64_t(a) + b;
    return int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

}  // namespace

TColor ColorToRGB(TColor color)
{
    if ((color & 0xFF000000u) == clSystemColor) {
        const TColor index = color & 0xFFu;
        return index < systemColors.size() ? systemColors[index] : clBlack;
    }
    return color & 0x00FFFFFFu;
}

QString ColorToString(TColor color)
{
    for (const ColorName &entry : colorNames)
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

bool StringToColor(const QString &text, TColor &color)
{
    const QString trimmed = text.trimmed();
    for (const ColorName &entry : colorNames) {
        if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            color = entry.color;
            return true;
        }
    }
    bool ok = false;
    qulonglong value = 0;
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toULongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toULongLong(&ok, 16);
    else
        value = trimmed.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull)
        return false;
    color = TColor(value);
    return true;
}

int TFont::Size() const
{
    return int(std::lround(Height * 72.0 / 96.0));
}

void TFont::SetSize(int points)
{
    Height = int(std::lround(points * 96.0 / 72.0));
}

// --- Recorded drawing ----------------------------------------------------------------------------

namespace {

// Measuring and rasterising a text is by far the dearest thing a canvas does, and a plot paints the
// same few captions and tick labels over and over; so both are remembered, per font and text.
struct TextKey {
    QString font;  // QFont::key(): family, size and style
    QString text;
    TColor color = 0;
    bool operator==(const TextKey &other) const = default;
};
size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.color);
}

template <class Value>
class TextCache {
public:
    template <class Make>
    const Value &get(const TextKey &key, Make make)
    {
        auto found = m_values.constFind(key);
        if (found != m_values.constEnd())
            return *found;
        if (m_values.size() >= maxEntries)
            m_values.clear();  // a plot uses a few dozen texts; anything more is transient
        return *m_values.insert(key, make());
    }

private:
    static constexpr qsizetype maxEntries = 1024;
    QHash<TextKey, Value> m_values;
};

TextCache<int> &textWidths()
{
    static TextCache<int> cache;
    return cache;
}

// A rendered text: its glyphs in the text colour on a transparent image that reaches `margin`
// pixels beyond the text cell on every side (glyphs may overhang their advance).
struct TextSprite {
    static constexpr int margin = 3;
    QImage image;
    // Only the part with ink is kept: `image` is that part, `offset` where it lies in the full
    // sprite, so blending skips the transparent cell around the glyphs.
    QPoint offset;
};

// The smallest rectangle holding every pixel of the image that is not fully transparent.
QRect inkOf(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TextCache<TextSprite> &textSprites()
{
    static TextCache<TextSprite> cache;
    return cache;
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

QImage newImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

raster::View writableView(QImage &image)
{
    const raster::View view = raster::viewOf(image);
    if (!image.isNull() && !view.bits)
        throw std::bad_alloc();  // the memory could not be detached
    return view;
}

}  // namespace

namespace canvas_detail {

enum class Op : std::uint8_t { Fill, Line, Pixel, Text, Copy, Stretch };

// One recorded operation, small and plain so that recording a line costs next to nothing. Texts
// and copies keep their larger parameters in lists beside the commands.
struct Command {
    Op op;
    TPenStyle style;  // of a line
    int a, b, c, d;   // fill: left, top, right, bottom; line: x0, y0, x1, y1; pixel: x, y;
                      // text, copy, stretch: index in its list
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
    int width = 0, height = 0;
    bool opaque = false;
    QImage image;                                // a shallow copy; Qt copies it if it is drawn on
    std::shared_ptr<const Recording> recording;  // null: `image` is the whole picture
    mutable const QImage *current = nullptr;
    mutable std::optional<QImage> written;       // the picture, once a stretched copy needed it

    int depth() const { return recording ? recording->depth : 0; }
    const QImage &pixels() const;
    void clear()
    {
        width = height = 0;
        opaque = false;
        image = QImage();
        recording.reset();
        current = nullptr;
        written.reset();
    }
};

namespace {

void play(const raster::View &view, const Recording &recording);

// The recording's starting fill: the view's rectangle but for what a copy overwrites later.
void startFill(const raster::View &view, const Recording &recording)
{
    const TRect &c = recording.cover;
    if (c.Left >= c.Right || c.Top >= c.Bottom) {
        raster::fill(view, view.left, view.top, view.right, view.bottom, recording.fill);
        return;
    }
    raster::fill(view, view.left, view.top, view.right, c.Top, recording.fill);
    raster::fill(view, view.left, c.Bottom, view.right, view.bottom, recording.fill);
    raster::fill(view, view.left, c.Top, c.Left, c.Bottom, recording.fill);
    raster::fill(view, c.Right, c.Top, view.right, c.Bottom, recording.fill);
}

// The snapshot's picture, in its own coordinates, into the view.
void draw(const raster::View &view, const Snapshot &snapshot)
{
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
    inner.origin = view.origin + (std::int64_t(c.dy) - c.sy) * view.stride + (std::int64_t(c.dx) - c.sx);
    inner.left = int(c.sx + region.left);
    inner.top = int(c.sy + region.top);
    inner.right = int(c.sx + region.right);
    inner.bottom = int(c.sy + region.bottom);
    draw(inner, source);
}

void playText(const raster::View &view, const TextCommand &c)
{
    const TextSprite &sprite = textSprites().get({c.fontKey, c.text, c.color}, [&] {
        const int m = TextSprite::margin;
        TextSprite made{QImage(c.width + 2 * m, c.height + 2 * m, QImage::Format_ARGB32_Premultiplied), QPoint()};
        made.image.fill(Qt::transparent);
        QPainter painter(&made.image);
        painter.setFont(c.font);
        painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        painter.drawText(QPointF(m, m + std::ceil(c.ascent)), c.text);
        painter.end();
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
    const QImage &from = c.source->pixels();
    // Qt draws into the view's rectangle of the target's memory, in the view's coordinates.
    QImage part(reinterpret_cast<uchar *>(view.at(view.left, view.top)), view.right - view.left,
                view.bottom - view.top, qsizetype(view.stride * 4), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&part);
    painter.translate(-view.left, -view.top);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(c.target, from, c.from);
}

void play(const raster::View &view, const Recording &recording)
{
    for (const Command &c : recording.commands) {
        switch (c.op) {
        case Op::Fill: raster::fill(view, c.a, c.b, c.c, c.d, c.pixel); break;
        case Op::Line:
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

}  // namespace

const QImage &Snapshot::pixels() const
{
    if (current)
        return *current;
    if (!recording)
        return image;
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

using namespace canvas_detail;

// --- TCanvas -------------------------------------------------------------------------------------

TCanvas::TCanvas(QImage *image) : m_image(image)
{
    // retire() and dropSnapshot() stay within poolSize, so these two vectors never reallocate
    // later.
    m_recordings.reserve(poolSize);
    m_snapshots.reserve(poolSize);
}

TCanvas::~TCanvas()
{
    // Copies elsewhere may outlive this canvas; their snapshot must lose its pointer to the image.
    dropSnapshot();
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    // A line of no length records nothing. The pen moves in every case, also when its style is
    // clear or there is no image.
    if (Pen.Style != psClear && m_drawable && (x != m_penPos.X || y != m_penPos.Y))
        push({Op::Line, Pen.Style, m_penPos.X, m_penPos.Y, x, y, toPixel(Pen.Color)});
    m_penPos = {x, y};
    changed();
}

void TCanvas::FillRect(const TRect &rect)
{
    if (m_image->isNull())
        return;
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, m_image->width());
    const int bottom = std::min(rect.Bottom, m_image->height());
    if (left < right && top < bottom && Brush.Style != bsClear) {
        const std::uint32_t pixel = toPixel(Brush.Color);
        if (left == 0 && top == 0 && right == m_image->width() && bottom == m_image->height())
            restart(Start::Fill, pixel);  // nothing drawn before shows any more
        else
            push({Op::Fill, psSolid, left, top, right, bottom, pixel});
    }
    changed();
}

void TCanvas::FrameRect(const TRect &rect)
{
    // An empty rectangle has no edge; without this test, the strips below would be drawn for it
    // all the same.
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        changed();
        return;
    }
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    const TBrushStyle style = Brush.Style;
    // FillRect draws nothing with a clear brush, so the style is switched for the four strips.
    // They are one pixel wide and lie inside the rectangle: from (0, 0) to (10, 5), the bottom
    // strip is row 4 and the right one column 9.
    Brush.Style = bsSolid;
    FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1});
    FillRect({rect.Left, bottom, rect.Right, rect.Bottom});
    FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
    FillRect({right, rect.Top, rect.Right, rect.Bottom});
    Brush.Style = style;
}

TColor TCanvas::Pixels(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return 0xFFFFFFFFu;
    flush();
    return fromPixel(reinterpret_cast<const std::uint32_t *>(m_image->constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x >= 0 && y >= 0 && x < m_image->width() && y < m_image->height())
        push({Op::Pixel, psSolid, x, y, 0, 0, toPixel(color)});
    changed();
}

// Rebuilds the font, its key and both metrics together when the name, height or style has changed
// since the last call. The colour is no part of the test, because TextOut stores it with each
// text.
const QFont &TCanvas::qfont() const
{
    if (!m_font.metrics || m_font.name != Font.Name || m_font.height != Font.Height
        || m_font.style != Font.Style) {
        QFont font(Font.Name);
        // Qt accepts only positive pixel sizes, so a height of zero or below is drawn as 1.
        font.setPixelSize(std::max(Font.Height, 1));
        font.setBold(Font.Style & fsBold);
        font.setItalic(Font.Style & fsItalic);
        font.setUnderline(Font.Style & fsUnderline);
        font.setStrikeOut(Font.Style & fsStrikeOut);
        m_font.name = Font.Name;
        m_font.height = Font.Height;
        m_font.style = Font.Style;
        m_font.font = font;
        m_font.key = font.key();
        m_font.metrics.emplace(font);
        m_font.metricsF.emplace(font);
    }
    return m_font.font;
}

const QString &TCanvas::fontKey() const
{
    // Called for its effect: it brings the cached key up to date with Font before the key is
    // returned.
    qfont();
    return m_font.key;
}

const QFontMetrics &TCanvas::metrics() const
{
    qfont();
    return *m_font.metrics;
}

const QFontMetricsF &TCanvas::metricsF() const
{
    qfont();
    return *m_font.metricsF;
}

int TCanvas::TextWidth(const QString &text) const
{
    // The font key is part of the lookup, so the same text in another font has its own entry.
    return textWidths().get({fontKey(), text, 0}, [&] { return metrics().horizontalAdvance(text); });
}

int TCanvas::TextHeight(const QString & /*text*/) const
{
    const QFontMetricsF &m = metricsF();
    // Ascent and descent are rounded up separately: 11.2 and 3.1 give 12 + 4 = 16, where rounding
    // their sum would give 15. The height depends on the font alone.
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
    if (!text.isEmpty() && !m_image->isNull() && right > 0 && bottom > 0 && x < m_image->width()
        && y < m_image->height()) {
        Recording &recording = writable();
        recording.texts.push_back({x, y, width, height, text, ColorToRGB(Font.Color), qfont(), fontKey(),
                                   metricsF().ascent()});
        push({Op::Text, psSolid, int(recording.texts.size() - 1), 0, 0, 0, 0});
    }
    m_penPos = {right, y};
    changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &canvas, const TRect &source)
{
    // The differences are taken in 64 bits, since two int coordinates can lie further apart than
    // an int can hold.
    const std::int64_t dw = std::int64_t(dest.Right) - dest.Left;
    const std::int64_t dh = std::int64_t(dest.Bottom) - dest.Top;
    const std::int64_t sw = std::int64_t(source.Right) - source.Left;
    const std::int64_t sh = std::int64_t(source.Bottom) - source.Top;
    if (!m_image->isNull() && !canvas.m_image->isNull() && dw > 0 && dh > 0 && sw > 0 && sh > 0) {
        if (dw == sw && dh == sh)
            recordCopy(dest.Left, dest.Top, canvas.snapshot(), source.Left, source.Top, int(dw), int(dh));
        else
        {
            // Taken before writable(), so that a canvas stretched onto itself reads its picture as
            // it was before this call.
            std::shared_ptr<const Snapshot> from = canvas.snapshot();
            Recording &recording = writable();
            // Depth counts the longest chain of snapshots behind this record; snapshot() uses it
            // to decide when to write out.
            recording.depth = std::max(recording.depth, from->depth() + 1);
            recording.opaque = recording.opaque && from->opaque;
            recording.stretches.push_back({QRectF(dest.Left, dest.Top, double(dw), double(dh)), std::move(from),
                                           QRectF(source.Left, source.Top, double(sw), double(sh))});
            push({Op::Stretch, psSolid, int(recording.stretches.size() - 1), 0, 0, 0, 0});
        }
    }
    changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (!m_image->isNull() && bitmap.Width() > 0 && bitmap.Height() > 0)
        recordCopy(x, y, bitmap.Canvas().snapshot(), 0, 0, bitmap.Width(), bitmap.Height());
    changed();
}

bool TCanvas::Opaque() const
{
    // A pending record describes the current picture; without one, the value left by the last
    // flush holds.
    return m_drawable && (m_recording ? m_recording->opaque : m_imageOpaque);
}

void TCanvas::dropSnapshot() const
{
    if (!m_snapshot)
        return;
    // The image is about to change or go away, so a snapshot still in use must no longer take it
    // for its own picture.
    m_snapshot->current = nullptr;
    if (m_snapshots.size() < poolSize) {
        if (m_snapshot.use_count() == 1)
            m_snapshot->clear();
        // It is pooled even while others hold it, with its contents untouched, and becomes
        // reusable once the pool is its only owner.
        m_snapshots.push_back(std::move(m_snapshot));
    }
    m_snapshot.reset();
}

void TCanvas::retire(std::shared_ptr<Recording> recording) const
{
    // With the pool full, the record is simply released, and freed when its last holder lets go.
    if (m_recordings.size() >= poolSize)
        return;
    if (recording.use_count() == 1)
        recording->clear();  // lets go of the snapshots its copies hold
    m_recordings.push_back(std::move(recording));
}

std::shared_ptr<Recording> TCanvas::freshRecording() const
{
    // Snapshots nobody else holds any more let go of the records they hold.
    for (const std::shared_ptr<Snapshot> &snapshot : m_snapshots)
        if (snapshot.use_count() == 1)
            snapshot->clear();
    // This search has to follow the loop above, which can bring a pooled record's use count down
    // to one. The last entry fills the gap, since the order of the pool does not matter.
    for (std::size_t i = 0; i < m_recordings.size(); ++i) {
        if (m_recordings[i].use_count() == 1) {
            std::shared_ptr<Recording> reused = std::move(m_recordings[i]);
            m_recordings[i] = std::move(m_recordings.back());
            m_recordings.pop_back();
            reused->clear();
            return reused;
        }
    }
    return std::make_shared<Recording>();
}

void TCanvas::restart(Start start, std::uint32_t fill)
{
    // A snapshot already handed out keeps the old record alive, so dropping everything here does
    // not alter earlier copies.
    dropSnapshot();
    if (m_recording)
        retire(std::move(m_recording));  // nothing recorded shows any more
    m_recording = freshRecording();
    m_recording->start = start;
    // This matters only for Start::Fill. The top byte is the alpha, so the zero passed by resize()
    // makes the record not opaque.
    m_recording->fill = fill;
    // A covering copy makes the picture whatever its source is: recordCopy() says.
    m_recording->opaque = start == Start::Covered || (start == Start::Fill && (fill >> 24) == 0xFF);
}

// Returns a record that only this canvas holds, starting one if needed. Whoever adds texts,
// stretches or copies must call it first and push the matching command afterwards.
Recording &TCanvas::writable()
{
    dropSnapshot();
    if (m_recording && m_recording.use_count() > 1) {
        // A snapshot holds this recording as it is.
        if (m_recording->commands.size() <= maxCopiedCommands) {
            std::shared_ptr<Recording> copy = freshRecording();
            *copy = *m_recording;
            // The snapshot keeps the old record, and drawing continues in the copy.
            retire(std::exchange(m_recording, std::move(copy)));
        } else {
            // This leaves m_recording empty, so the block below starts a new record on top of the
            // written image.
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
    if (!recording || m_snapshot || m_recording.use_count() > 1)
        recording = &writable();
    recording->commands.push_back(command);
    // The flush retires the record and may clear it, so a reference obtained from writable() must
    // not be used after push(). The callers therefore push last.
    if (recording->commands.size() >= maxRecordedCommands)
        flush();
}

void TCanvas::recordCopy(int dx, int dy, std::shared_ptr<const Snapshot> source, int sx, int sy,
                         int width, int height)
{
    const raster::CopyRegion region = raster::copyRegion(0, 0, m_image->width(), m_image->height(), dx, dy,
                                                         source->width, source->height, sx, sy, width, height);
    if (region.empty())
        return;
    if (dx + region.left == 0 && dy + region.top == 0 && dx + region.right == m_image->width()
        && dy + region.bottom == m_image->height())
        restart(Start::Covered);
    Recording &recording = writable();
    recording.depth = std::max(recording.depth, source->depth() + 1);
    const TRect written = Rect(int(dx + region.left), int(dy + region.top), int(dx + region.right),
                               int(dy + region.bottom));
    const TRect &cover = recording.cover;
    if (std::int64_t(written.Right - written.Left) * (written.Bottom - written.Top)
        > std::int64_t(cover.Right - cover.Left) * (cover.Bottom - cover.Top))
        recording.cover = written;
    recording.opaque = recording.opaque && source->opaque;
    recording.copies.push_back({dx, dy, std::move(source), sx, sy, width, height});
    push({Op::Copy, psSolid, int(recording.copies.size() - 1), 0, 0, 0, 0});
}

void TCanvas::freshBuffer() const
{
    if (m_spare.isDetached() && m_spare.size() == m_image->size()) {
        std::swap(*m_image, m_spare);
        return;
    }
    QImage made = newImage(m_image->width(), m_image->height());
    m_spare = std::exchange(*m_image, std::move(made));
}

void TCanvas::flush() const
{
    if (!m_recording)
        return;
    // Taken out first: should writing fail half-way, what was written stays, as with drawing at
    // once, and nothing is written twice.
    std::shared_ptr<Recording> recording = std::move(m_recording);
    if (!m_image->isNull()) {
        // An image that starts from scratch and is shared with a snapshot gets other memory rather
        // than a copy of what it will lose.
        if (recording->start != Start::Image && !m_image->isDetached())
            freshBuffer();
        const raster::View view = writableView(*m_image);
        if (recording->start == Start::Fill)
            startFill(view, *recording);
        play(view, *recording);
    }
    m_imageOpaque = recording->opaque && !m_image->isNull();
    if (m_snapshot && m_snapshot->recording == recording)
        m_snapshot->current = m_image;
    retire(std::move(recording));
}

std::shared_ptr<const Snapshot> TCanvas::snapshot() const
{
    if (m_recording && m_recording->depth >= maxSnapshotDepth)
        flush();
    if (!m_snapshot) {
        std::shared_ptr<Snapshot> made;
        for (std::size_t i = 0; i < m_snapshots.size() && !made; ++i) {
            if (m_snapshots[i].use_count() == 1) {
                made = std::move(m_snapshots[i]);
                m_snapshots[i] = std::move(m_snapshots.back());
                m_snapshots.pop_back();
            }
        }
        if (!made)
            made = std::make_shared<Snapshot>();
        made->clear();
        made->width = m_image->width();
        made->height = m_image->height();
        made->opaque = Opaque();
        made->recording = m_recording;
        if (!m_recording || m_recording->start == Start::Image)
            made->image = *m_image;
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
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    QImage image;
    if (width > 0 && height > 0)
        image = newImage(width, height);
    std::shared_ptr<const Snapshot> old;
    if (!m_image.isNull() && !image.isNull())
        old = m_canvas.snapshot();
    m_image = std::move(image);
    m_canvas.m_spare = QImage();
    m_canvas.m_drawable = !m_image.isNull();
    m_width = width;
    m_height = height;
    m_canvas.restart(Start::Fill, 0);  // transparent black
    if (old) {
        const int keptWidth = std::min(width, old->width);
        const int keptHeight = std::min(height, old->height);
        m_canvas.recordCopy(0, 0, std::move(old), 0, 0, keptWidth, keptHeight);
    }
}

const QImage &TBitmap::Image() const
{
    // The reference leads to the bitmap's own image; drawing done later reaches it only with
    // another flush.
    m_canvas.flush();
    return m_image;
}
