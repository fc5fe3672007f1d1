#include "platform/canvas.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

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

// On/off runs of the broken pen styles, starting with "on".
struct Pattern {
    const std::uint8_t *runs = nullptr;
    int count = 0;
    int period = 0;
};

constexpr std::uint8_t dashRuns[] = {6, 2};
constexpr std::uint8_t dotRuns[] = {1, 1};
constexpr std::uint8_t dashDotRuns[] = {6, 2, 1, 2};
constexpr std::uint8_t dashDotDotRuns[] = {6, 2, 1, 2, 1, 2};

Pattern patternOf(TPenStyle style)
{
    auto make = [](const std::uint8_t *runs, int count) {
        int period = 0;
        for (int i = 0; i < count; ++i)
            period += runs[i];
        return Pattern{runs, count, period};
    };
    switch (style) {
    case psDash: return make(dashRuns, 2);
    case psDot: return make(dotRuns, 2);
    case psDashDot: return make(dashDotRuns, 4);
    case psDashDotDot: return make(dashDotDotRuns, 6);
    default: return {};
    }
}

// Whether pixel `k` of a line (counted from its first pixel) is set by the pattern.
bool patternOn(const Pattern &pattern, std::int64_t k)
{
    int position = int(k % pattern.period);
    for (int i = 0; i < pattern.count; ++i) {
        if (position < pattern.runs[i])
            return i % 2 == 0;
        position -= pattern.runs[i];
    }
    return false;
}

using Wide = __int128;

// ceil(a / b) for b > 0, kept within half the 64-bit range (the callers compare it with step
// counts that are far smaller).
std::int64_t ceilDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    const Wide limit = Wide(std::numeric_limits<std::int64_t>::max() / 2);
    return std::int64_t(std::clamp(q, -limit, limit));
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

// --- TCanvas -------------------------------------------------------------------------------------

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    drawLine(m_penPos.X, m_penPos.Y, x, y);
    m_penPos = {x, y};
    changed();
}

// The pixels of a line from (x0, y0) to (x1, y1), the end left out: along the major axis every
// coordinate from the start up to (not including) the end; on the minor axis the offset
// floor((2·k·m + n) / (2·n)) at step k, where n and m are the lengths along the major and the minor
// axis, so the line is rounded to the nearest pixel with ties going away from the start. The range
// of steps that falls inside the image is found arithmetically, so only visible pixels cost time.
void TCanvas::drawLine(int x0, int y0, int x1, int y1)
{
    if (Pen.Style == psClear || m_image->isNull())
        return;
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    if (dx == 0 && dy == 0)
        return;

    const int width = m_image->width();
    const int height = m_image->height();
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t n = majorDelta < 0 ? -majorDelta : majorDelta;  // pixels drawn: 0 .. n-1
    const std::int64_t m = minorDelta < 0 ? -minorDelta : minorDelta;  // 0 .. n
    const int majorStep = majorDelta < 0 ? -1 : 1;
    const int minorStep = minorDelta < 0 ? -1 : (minorDelta > 0 ? 1 : 0);
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorLimit = xMajor ? width : height;
    const std::int64_t minorLimit = xMajor ? height : width;

    // The range of steps kLo .. kHi that falls inside the image; all of them when both ends are
    // inside (the common case of a curve's short segments).
    std::int64_t kLo = 0;
    std::int64_t kHi = n - 1;
    const bool bothInside = unsigned(x0) < unsigned(width) && unsigned(y0) < unsigned(height)
                            && unsigned(x1) < unsigned(width) && unsigned(y1) < unsigned(height);
    if (!bothInside) {
        // Steps whose major coordinate lies inside.
        if (majorStep > 0) {
            kLo = std::max<std::int64_t>(kLo, -major0);
            kHi = std::min<std::int64_t>(kHi, majorLimit - 1 - major0);
        } else {
            kLo = std::max<std::int64_t>(kLo, major0 - (majorLimit - 1));
            kHi = std::min<std::int64_t>(kHi, major0);
        }
        if (kLo > kHi)
            return;
        // Steps whose minor coordinate lies inside: the offset q(k) is non-decreasing in k and
        // must stay within [qLo, qHi].
        if (minorStep == 0) {
            if (minor0 < 0 || minor0 >= minorLimit)
                return;
        } else {
            const std::int64_t qLo = minorStep > 0 ? -minor0 : minor0 - (minorLimit - 1);
            const std::int64_t qHi = minorStep > 0 ? minorLimit - 1 - minor0 : minor0;
            if (qHi < 0)
                return;
            // Smallest k with q(k) >= qLo: 2km + n >= 2n·qLo.
            if (qLo > 0)
                kLo = std::max(kLo, ceilDiv(Wide(2) * n * qLo - n, Wide(2) * m));
            // Largest k with q(k) <= qHi: 2km + n < 2n·(qHi + 1).
            kHi = std::min(kHi, ceilDiv(Wide(2) * n * qHi + n, Wide(2) * m) - 1);
            if (kLo > kHi)
                return;
        }
    }

    // The offset and the rounding rest at the first visible step (at step 0: offset 0, rest n).
    std::int64_t minor = minor0;
    std::int64_t rest = n;
    if (kLo > 0) {
        const Wide start = Wide(2) * kLo * m + n;
        minor += minorStep * std::int64_t(start / (2 * n));
        rest = std::int64_t(start % (2 * n));
    }
    const std::int64_t twoN = 2 * n;
    std::int64_t major = major0 + majorStep * kLo;
    const std::int64_t twoM = 2 * m;

    const std::uint32_t pixel = toPixel(Pen.Color);
    auto *bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
    const std::int64_t stride = m_image->bytesPerLine() / 4;
    // Pixel steps along the two axes in the image's memory.
    const std::int64_t majorOffset = xMajor ? majorStep : majorStep * stride;
    const std::int64_t minorOffset = xMajor ? minorStep * stride : minorStep;
    std::int64_t at = xMajor ? minor * stride + major : major * stride + minor;

    const Pattern pattern = patternOf(Pen.Style);
    // Solid lines, which every curve is drawn with, take the loop without the pattern test.
    if (!pattern.period) {
        for (std::int64_t k = kLo; k <= kHi; ++k) {
            bits[at] = pixel;
            at += majorOffset;
            rest += twoM;
            if (rest >= twoN) {
                rest -= twoN;
                at += minorOffset;
            }
        }
        return;
    }
    for (std::int64_t k = kLo; k <= kHi; ++k) {
        if (patternOn(pattern, k))
            bits[at] = pixel;
        at += majorOffset;
        rest += twoM;
        if (rest >= twoN) {
            rest -= twoN;
            at += minorOffset;
        }
    }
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
        // One look at the image's memory for the whole rectangle: scanLine() checks for sharing
        // on every call.
        auto *bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
        const qsizetype stride = m_image->bytesPerLine() / 4;
        for (int y = top; y < bottom; ++y)
            std::fill(bits + y * stride + left, bits + y * stride + right, pixel);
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
    return fromPixel(reinterpret_cast<const std::uint32_t *>(m_image->constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x >= 0 && y >= 0 && x < m_image->width() && y < m_image->height())
        reinterpret_cast<std::uint32_t *>(m_image->scanLine(y))[x] = toPixel(color);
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

// x · a / 255 for each byte of a premultiplied pixel, rounded as Qt's raster engine rounds it.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xFF00FF) * a;
    t = (t + ((t >> 8) & 0xFF00FF) + 0x800080) >> 8;
    t &= 0xFF00FF;
    x = ((x >> 8) & 0xFF00FF) * a;
    x = x + ((x >> 8) & 0xFF00FF) + 0x800080;
    x &= 0xFF00FF00;
    return x | t;
}

// Draws `source` over `target` with its top left corner at (x, y), as QPainter's source-over
// composition of premultiplied pixels does, without a painter for every text.
void blendSourceOver(QImage &target, int x, int y, const QImage &source)
{
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = int(std::min<std::int64_t>(source.width(), std::int64_t(target.width()) - x));
    const int bottom = int(std::min<std::int64_t>(source.height(), std::int64_t(target.height()) - y));
    if (left >= right || top >= bottom)
        return;
    auto *bits = reinterpret_cast<std::uint32_t *>(target.bits());
    const qsizetype stride = target.bytesPerLine() / 4;
    for (int row = top; row < bottom; ++row) {
        const auto *in = reinterpret_cast<const std::uint32_t *>(source.constScanLine(row));
        const qsizetype rowStart = (y + row) * stride + x;  // column 0 of the source row
        for (int column = left; column < right; ++column) {
            const std::uint32_t pixel = in[column];
            const std::uint32_t alpha = pixel >> 24;
            std::uint32_t &out = bits[rowStart + column];
            if (alpha == 0xFF)
                out = pixel;
            else if (alpha != 0)
                out = pixel + byteMul(out, 0xFF - alpha);
        }
    }
}

}  // namespace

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
        const TColor color = ColorToRGB(Font.Color);
        const TextSprite &sprite = textSprites().get({fontKey(), text, color}, [&] {
            const int m = TextSprite::margin;
            TextSprite made{QImage(width + 2 * m, height + 2 * m, QImage::Format_ARGB32_Premultiplied)};
            made.image.fill(Qt::transparent);
            QPainter painter(&made.image);
            painter.setFont(qfont());
            painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
            painter.drawText(QPointF(m, m + std::ceil(metricsF().ascent())), text);
            return made;
        });
        blendSourceOver(*m_image, x - TextSprite::margin, y - TextSprite::margin, sprite.image);
    }
    m_penPos = {right, y};
    changed();
}

void TCanvas::copyPixels(int dx, int dy, const QImage &source, int sx, int sy, int width, int height)
{
    // Clip against the source and the destination together.
    std::int64_t left = 0, top = 0, right = width, bottom = height;
    left = std::max({left, -std::int64_t(sx), -std::int64_t(dx)});
    top = std::max({top, -std::int64_t(sy), -std::int64_t(dy)});
    right = std::min({right, std::int64_t(source.width()) - sx, std::int64_t(m_image->width()) - dx});
    bottom = std::min({bottom, std::int64_t(source.height()) - sy, std::int64_t(m_image->height()) - dy});
    if (left >= right || top >= bottom)
        return;
    const bool same = &source == m_image;
    // A copy within one image may overlap: go through a copy of the rows.
    const QImage copy = same ? source.copy() : QImage();
    const QImage &from = same ? copy : source;
    auto *bits = reinterpret_cast<std::uint32_t *>(m_image->bits());
    const qsizetype stride = m_image->bytesPerLine() / 4;
    for (std::int64_t row = top; row < bottom; ++row) {
        const auto *in = reinterpret_cast<const std::uint32_t *>(from.constScanLine(int(sy + row)));
        std::uint32_t *out = bits + (dy + row) * stride;
        std::memcpy(out + dx + left, in + sx + left, std::size_t(right - left) * 4);
    }
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &canvas, const TRect &source)
{
    const std::int64_t dw = std::int64_t(dest.Right) - dest.Left;
    const std::int64_t dh = std::int64_t(dest.Bottom) - dest.Top;
    const std::int64_t sw = std::int64_t(source.Right) - source.Left;
    const std::int64_t sh = std::int64_t(source.Bottom) - source.Top;
    if (!m_image->isNull() && !canvas.m_image->isNull() && dw > 0 && dh > 0 && sw > 0 && sh > 0) {
        if (dw == sw && dh == sh) {
            copyPixels(dest.Left, dest.Top, *canvas.m_image, source.Left, source.Top, int(dw), int(dh));
        } else {
            const QImage from = canvas.m_image->copy();
            QPainter painter(m_image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QRectF(dest.Left, dest.Top, double(dw), double(dh)), from,
                              QRectF(source.Left, source.Top, double(sw), double(sh)));
        }
    }
    changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    if (!m_image->isNull() && !bitmap.Image().isNull())
        copyPixels(x, y, bitmap.Image(), 0, 0, bitmap.Width(), bitmap.Height());
    changed();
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
    if (width > 0 && height > 0) {
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::transparent);
        if (!m_image.isNull()) {
            const int w = std::min(width, m_image.width());
            const int h = std::min(height, m_image.height());
            for (int y = 0; y < h; ++y)
                std::memcpy(image.scanLine(y), m_image.constScanLine(y), std::size_t(w) * 4);
        }
    }
    m_image = std::move(image);
    m_width = width;
    m_height = height;
}
