#include "platform/canvas.h"

#include "platform/raster.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <variant>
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
};

TextCache<TextSprite> &textSprites()
{
    static TextCache<TextSprite> cache;
    return cache;
}

// Beyond this many commands a canvas writes what it has: the record stays small, and a picture
// drawn with many lines costs no more than drawing them at once.
constexpr std::size_t maxRecordedCommands = 4096;
// A snapshot that would copy from a chain of this many others is written out first, so that
// writing never recurses deeply.
constexpr int maxSnapshotDepth = 4;
// A record shared with a snapshot is copied before it grows, up to this size; a longer one is
// written out instead.
constexpr std::size_t maxCopiedCommands = 64;

QImage newImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

}  // namespace

namespace canvas_detail {

struct FillCommand {
    int left, top, right, bottom;  // inside the image
    std::uint32_t pixel;
};
struct LineCommand {
    int x0, y0, x1, y1;
    std::uint32_t pixel;
    TPenStyle style;
};
struct PixelCommand {
    int x, y;  // inside the image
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
struct Command {
    std::variant<FillCommand, LineCommand, PixelCommand, TextCommand, CopyCommand, StretchCommand> what;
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
    std::vector<Command> commands;
};

// A canvas's pixels at one moment: its image then and what was recorded on it.
struct Snapshot {
    QImage image;                               // a shallow copy; Qt copies it if it is drawn on
    std::shared_ptr<const Recording> recording; // null: `image` is the whole picture
    mutable std::optional<QImage> written;      // the picture, once it has been needed

    int depth() const { return recording ? recording->depth : 0; }
    const QImage &pixels() const;
};

namespace {

void apply(QImage &image, const FillCommand &c)
{
    raster::fill(image, c.left, c.top, c.right, c.bottom, c.pixel);
}

void apply(QImage &image, const LineCommand &c)
{
    raster::line(image, c.x0, c.y0, c.x1, c.y1, c.pixel, patternOf(c.style));
}

void apply(QImage &image, const PixelCommand &c)
{
    reinterpret_cast<std::uint32_t *>(image.scanLine(c.y))[c.x] = c.pixel;
}

void apply(QImage &image, const TextCommand &c)
{
    const TextSprite &sprite = textSprites().get({c.fontKey, c.text, c.color}, [&] {
        const int m = TextSprite::margin;
        TextSprite made{QImage(c.width + 2 * m, c.height + 2 * m, QImage::Format_ARGB32_Premultiplied)};
        made.image.fill(Qt::transparent);
        QPainter painter(&made.image);
        painter.setFont(c.font);
        painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        painter.drawText(QPointF(m, m + std::ceil(c.ascent)), c.text);
        return made;
    });
    raster::blendSourceOver(image, c.x - TextSprite::margin, c.y - TextSprite::margin, sprite.image);
}

void apply(QImage &image, const CopyCommand &c)
{
    raster::copy(image, c.dx, c.dy, c.source->pixels(), c.sx, c.sy, c.width, c.height);
}

void apply(QImage &image, const StretchCommand &c)
{
    const QImage &from = c.source->pixels();
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(c.target, from, c.from);
}

// Writes a recording into an image of the size it was made for. An image that starts from scratch
// and is shared with a snapshot gets memory of its own rather than a copy of what it will lose.
void write(QImage &image, const Recording &recording)
{
    if (image.isNull())
        return;
    if (recording.start != Start::Image && !image.isDetached())
        image = newImage(image.width(), image.height());
    if (recording.start == Start::Fill)
        raster::fill(image, 0, 0, image.width(), image.height(), recording.fill);
    for (const Command &command : recording.commands)
        std::visit([&](const auto &c) { apply(image, c); }, command.what);
}

}  // namespace

const QImage &Snapshot::pixels() const
{
    if (!recording)
        return image;
    if (!written) {
        QImage picture = recording->start == Start::Image || image.isNull()
                             ? image.copy()
                             : newImage(image.width(), image.height());
        if (picture.isNull() && !image.isNull())
            throw std::bad_alloc();
        write(picture, *recording);
        written = std::move(picture);
    }
    return *written;
}

}  // namespace canvas_detail

using namespace canvas_detail;

// --- TCanvas -------------------------------------------------------------------------------------

TCanvas::TCanvas(QImage *image) : m_image(image) {}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    if (Pen.Style != psClear && !m_image->isNull() && (x != m_penPos.X || y != m_penPos.Y))
        record({LineCommand{m_penPos.X, m_penPos.Y, x, y, toPixel(Pen.Color), Pen.Style}});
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
            record({FillCommand{left, top, right, bottom, pixel}});
    }
    changed();
}

void TCanvas::FrameRect(const TRect &rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
        changed();
        return;
    }
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    const TBrushStyle style = Brush.Style;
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
        record({PixelCommand{x, y, toPixel(color)}});
    changed();
}

const QFont &TCanvas::qfont() const
{
    if (!m_font.metrics || m_font.name != Font.Name || m_font.height != Font.Height
        || m_font.style != Font.Style) {
        QFont font(Font.Name);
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
    return textWidths().get({fontKey(), text, 0}, [&] { return metrics().horizontalAdvance(text); });
}

int TCanvas::TextHeight(const QString & /*text*/) const
{
    const QFontMetricsF &m = metricsF();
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
        record({TextCommand{x, y, width, height, text, ColorToRGB(Font.Color), qfont(), fontKey(),
                            metricsF().ascent()}});
    }
    m_penPos = {right, y};
    changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &canvas, const TRect &source)
{
    const std::int64_t dw = std::int64_t(dest.Right) - dest.Left;
    const std::int64_t dh = std::int64_t(dest.Bottom) - dest.Top;
    const std::int64_t sw = std::int64_t(source.Right) - source.Left;
    const std::int64_t sh = std::int64_t(source.Bottom) - source.Top;
    if (!m_image->isNull() && !canvas.m_image->isNull() && dw > 0 && dh > 0 && sw > 0 && sh > 0) {
        if (dw == sw && dh == sh)
            recordCopy(dest.Left, dest.Top, canvas.snapshot(), source.Left, source.Top, int(dw), int(dh));
        else
            record({StretchCommand{QRectF(dest.Left, dest.Top, double(dw), double(dh)), canvas.snapshot(),
                                   QRectF(source.Left, source.Top, double(sw), double(sh))}});
    }
    changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (!m_image->isNull() && bitmap.Width() > 0 && bitmap.Height() > 0)
        recordCopy(x, y, bitmap.Canvas().snapshot(), 0, 0, bitmap.Width(), bitmap.Height());
    changed();
}

void TCanvas::restart(Start start, std::uint32_t fill)
{
    m_snapshot.reset();
    m_recording = std::make_shared<Recording>();
    m_recording->start = start;
    m_recording->fill = fill;
}

void TCanvas::record(Command command)
{
    m_snapshot.reset();
    if (m_recording && m_recording.use_count() > 1) {
        // A snapshot holds this recording as it is.
        if (m_recording->commands.size() <= maxCopiedCommands)
            m_recording = std::make_shared<Recording>(*m_recording);
        else
            flush();
    }
    if (!m_recording)
        m_recording = std::make_shared<Recording>();
    std::visit(
        [&](const auto &c) {
            if constexpr (requires { c.source; })
                m_recording->depth = std::max(m_recording->depth, c.source->depth() + 1);
        },
        command.what);
    m_recording->commands.push_back(std::move(command));
    if (m_recording->commands.size() >= maxRecordedCommands)
        flush();
}

void TCanvas::recordCopy(int dx, int dy, std::shared_ptr<const Snapshot> source, int sx, int sy,
                         int width, int height)
{
    const raster::CopyRegion region = raster::copyRegion(m_image->width(), m_image->height(), dx, dy,
                                                         source->image.width(), source->image.height(),
                                                         sx, sy, width, height);
    if (region.empty())
        return;
    if (dx + region.left == 0 && dy + region.top == 0 && dx + region.right == m_image->width()
        && dy + region.bottom == m_image->height())
        restart(Start::Covered);
    record({CopyCommand{dx, dy, std::move(source), sx, sy, width, height}});
}

void TCanvas::flush() const
{
    if (!m_recording)
        return;
    // Taken out first: should writing fail half-way, what was written stays, as with drawing at
    // once, and nothing is written twice.
    const std::shared_ptr<const Recording> recording = std::move(m_recording);
    if (m_snapshot && m_snapshot->recording == recording && m_snapshot->written)
        *m_image = *m_snapshot->written;  // a copy elsewhere has already written this picture
    else
        write(*m_image, *recording);
}

std::shared_ptr<const Snapshot> TCanvas::snapshot() const
{
    if (m_recording && m_recording->depth >= maxSnapshotDepth)
        flush();
    if (!m_snapshot) {
        auto made = std::make_shared<Snapshot>();
        made->image = *m_image;
        made->recording = m_recording;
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
    m_width = width;
    m_height = height;
    m_canvas.restart(Start::Fill, 0);  // transparent black
    if (old) {
        const int keptWidth = std::min(width, old->image.width());
        const int keptHeight = std::min(height, old->image.height());
        m_canvas.recordCopy(0, 0, std::move(old), 0, 0, keptWidth, keptHeight);
    }
}

const QImage &TBitmap::Image() const
{
    m_canvas.flush();
    return m_image;
}
