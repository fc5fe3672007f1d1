// The canvas the plot component draws with: rectangles without their right column and bottom row,
// lines without their end pixel and clipped exactly, frames inside, text on the brush colour.

#include "platform/canvas/canvas.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr TColor red = RGBToColor(255, 0, 0);
constexpr TColor paper = RGBToColor(255, 255, 255);

// A bitmap filled with paper from the start, so a test finds its own drawing by colour alone. The
// brush is left at paper, and a test that fills or frames in another colour has to set it first.
struct Surface {
    explicit Surface(int w, int h)
    {
        bitmap.SetSize(w, h);
        bitmap.Canvas().Brush.Color = paper;
        bitmap.Canvas().FillRect(Rect(0, 0, w, h));
    }
    TCanvas &canvas() { return bitmap.Canvas(); }
    // Collects by exact colour through Pixels, so the result says nothing about drawing order or
    // about a pixel drawn twice. Asking for paper returns the untouched background, which the
    // clear pen test uses.
    std::set<std::pair<int, int>> pixelsOf(TColor color)
    {
        std::set<std::pair<int, int>> set;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Canvas().Pixels(x, y) == color)
                    set.insert({x, y});
        return set;
    }
    TBitmap bitmap;
};

// The pixels a line from (x0, y0) to (x1, y1) has inside a w × h image, worked out column by
// column (or row by row) from the rounding rule alone: at step k along the major axis the minor
// offset is floor((2·k·m + n) / (2·n)).
std::set<std::pair<int, int>> expectedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                           int w, int h, int period = 1)
{
    std::set<std::pair<int, int>> set;
    // 64 bits are needed here: between the two ends of int the difference is 2^32 - 1.
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const std::int64_t m = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int majorCount = xMajor ? w : h;
    // Walks the image's columns or rows and not the line's steps, so a line of billions of pixels
    // costs at most majorCount rounds.
    for (int a = 0; a < majorCount; ++a) {
        const std::int64_t k = (a - major0) * sMajor;
        // k >= n leaves out the end pixel. For a line of no length n is 0 and each k is skipped,
        // so the division below never sees a zero divisor. The period counts from the line's start
        // and not from the image's edge.
        if (k < 0 || k >= n || k % period != 0)
            continue;
        // k and m are not negative here, so integer division is the floor. From (3, 5) to (60,
        // 20), n is 57 and m is 15; at column 13, k is 10 and q = (300 + 57) / 114 = 3, giving y =
        // 8. The full-range diagonal has k = 2^31 at column 0, so 2·k·m comes near 2^64 and needs
        // the 128 bits.
        const __int128 q = (__int128(2) * k * m + n) / (__int128(2) * n);
        const __int128 b = minor0 + sMinor * q;
        if (b < 0 || b >= (xMajor ? h : w))
            continue;
        set.insert(xMajor ? std::pair<int, int>(a, int(b)) : std::pair<int, int>(int(b), a));
    }
    return set;
}

TEST(Canvas, LineToLeavesOutItsEndPixelAndMovesThePen)
{
    Surface s(20, 20);
    s.canvas().Pen.Color = red;
    s.canvas().MoveTo(2, 3);
    s.canvas().LineTo(7, 3);
    EXPECT_EQ(s.pixelsOf(red), (std::set<std::pair<int, int>>{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    // The pen rests on the end pixel that was left out, so a following LineTo begins by drawing
    // it.
    EXPECT_EQ(s.canvas().PenPos().X, 7);
    EXPECT_EQ(s.canvas().PenPos().Y, 3);

    Surface d(20, 20);
    d.canvas().Pen.Color = red;
    d.canvas().MoveTo(6, 6);
    d.canvas().LineTo(2, 2);
    EXPECT_EQ(d.pixelsOf(red), (std::set<std::pair<int, int>>{{6, 6}, {5, 5}, {4, 4}, {3, 3}}));

    Surface z(5, 5);
    z.canvas().Pen.Color = red;
    z.canvas().MoveTo(2, 2);
    z.canvas().LineTo(2, 2);  // a line of no length draws nothing
    EXPECT_TRUE(z.pixelsOf(red).empty());
}

TEST(Canvas, LinesFarOutsideDrawTheSamePixelsAsUnclipped)
{
    const int w = 64, h = 48;
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // {64, 0, 0, 48} first meets the image at (63, 1), as step 1 has the offset (96 + 64) / 128 =
    // 1. {4, 40, -4, 0} has the pixels of the line before it plus its own start (4, 40), which the
    // other leaves out as its end.
    const struct {
        int x0, y0, x1, y1;
    } lines[] = {
        {3, 5, 60, 20},                // inside
        {-5000, -3000, 6000, 2000},    // both ends far outside, crossing
        {10, 10, 3000000, 1234567},    // one end millions away
        {-2000000, 47, 2000000, -30},  // nearly horizontal, through the bottom row
        {30, -7000000, 31, 7000000},   // steep, one column over
        {small, small, big, big},      // the extremes of the integer range: the diagonal
        {small, 20, big, 20},          // a full row
        {40, big, 41, small},          // a full column, drawn upward
        {-100, -100, -10, 500},        // passes left of the image
        {64, 0, 0, 48},                // starts on the pixel beyond the right edge
        {60, -10, 68, 40},             // steep, leaving through the right edge at row 12
        {-4, 0, 4, 40},                // steep, entering through the left edge at row 18
        {4, 40, -4, 0},                // the same, drawn the other way
        {3, 0, -5, 40},                // steep, leaving through the left edge
    };
    for (const auto &l : lines) {
        Surface s(w, h);
        s.canvas().Pen.Color = red;
        s.canvas().MoveTo(l.x0, l.y0);
        s.canvas().LineTo(l.x1, l.y1);
        EXPECT_EQ(s.pixelsOf(red), expectedLine(l.x0, l.y0, l.x1, l.y1, w, h))
            << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1;
    }
}

TEST(Canvas, DottedPenKeepsItsPatternFromTheLineStart)
{
    Surface s(12, 3);
    s.canvas().Pen.Color = red;
    s.canvas().Pen.Style = Graphics::psDot;
    s.canvas().MoveTo(-3, 1);  // the pattern starts at x = -3: pixels -3, -1, 1, 3 ...
    s.canvas().LineTo(11, 1);
    // Starting the expected line at -1 and not -3 keeps the phase, as the two differ by one period
    // of 2. Both give columns 1, 3, 5, 7 and 9; a pattern restarted at the image's edge would give
    // even columns.
    EXPECT_EQ(s.pixelsOf(red), expectedLine(-1, 1, 11, 1, 12, 3, 2));
    EXPECT_EQ(s.pixelsOf(red).count({1, 1}), 1u);
    EXPECT_EQ(s.pixelsOf(red).count({2, 1}), 0u);

    Surface c(5, 5);
    c.canvas().Pen.Style = Graphics::psClear;
    c.canvas().MoveTo(0, 0);
    c.canvas().LineTo(4, 4);
    EXPECT_EQ(c.pixelsOf(paper).size(), 25u);
}

TEST(Canvas, RectanglesExcludeTheirRightColumnAndBottomRow)
{
    Surface s(10, 10);
    s.canvas().Brush.Color = red;
    s.canvas().FillRect(Rect(2, 3, 5, 6));
    std::set<std::pair<int, int>> filled;
    for (int y = 3; y < 6; ++y)
        for (int x = 2; x < 5; ++x)
            filled.insert({x, y});
    EXPECT_EQ(s.pixelsOf(red), filled);

    Surface f(10, 10);
    f.canvas().Brush.Color = red;
    f.canvas().Pen.Color = RGBToColor(0, 0, 255);  // the pen plays no part in a frame
    f.canvas().FrameRect(Rect(1, 1, 5, 4));
    // The frame lies inside the rectangle's 4 × 3 pixels: ten on the edge, while (2, 2) and (3, 2)
    // keep the paper colour.
    const std::set<std::pair<int, int>> ring = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2},
                                                {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    EXPECT_EQ(f.pixelsOf(red), ring);

    Surface e(10, 10);
    e.canvas().Brush.Color = red;
    e.canvas().FrameRect(Rect(5, 5, 5, 9));     // empty
    e.canvas().FillRect(Rect(6, 6, 2, 2));      // reversed
    e.canvas().FillRect(Rect(-50, -50, 1, 1));  // clipped to one pixel
    // All three calls share one surface, so finding only (0, 0) also proves that the empty and the
    // reversed rectangle drew nothing.
    EXPECT_EQ(e.pixelsOf(red), (std::set<std::pair<int, int>>{{0, 0}}));
}

TEST(Canvas, PixelsReadBackAsRgbAndOutsideIsInvalid)
{
    Surface s(4, 4);
    s.canvas().SetPixel(1, 2, RGBToColor(1, 2, 3));
    s.canvas().SetPixel(9, 9, red);  // outside: ignored
    EXPECT_EQ(s.canvas().Pixels(1, 2), RGBToColor(1, 2, 3));
    // An RGB colour has a zero top byte, so this value cannot be mistaken for a pixel's colour.
    EXPECT_EQ(s.canvas().Pixels(-1, 0), 0xFFFFFFFFu);
    s.canvas().SetPixel(0, 0, Graphics::clBtnFace);
    EXPECT_EQ(s.canvas().Pixels(0, 0), RGBToColor(240, 240, 240));
}

TEST(Canvas, DefaultFontIsThirteenPixelsHigh)
{
    TBitmap b;
    b.SetSize(10, 10);
    EXPECT_EQ(b.Canvas().TextHeight(QStringLiteral("Графики функций")), 13);
    // Height comes from the font and not from the text, so an empty string still has a line's
    // height while its width is 0.
    EXPECT_EQ(b.Canvas().TextHeight(QString()), 13);
    EXPECT_GT(b.Canvas().TextWidth(QStringLiteral("-7,5")), 10);
    EXPECT_EQ(b.Canvas().TextWidth(QString()), 0);
}

TEST(Canvas, TextOutDrawsOnTheBrushColourAndMovesThePen)
{
    Surface s(120, 40);
    TCanvas &c = s.canvas();
    c.Brush.Color = RGBToColor(0, 255, 0);
    c.Font.Color = red;
    const QString text = QStringLiteral("Caption");
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    c.TextOut(10, 5, text);
    // Glyph shapes depend on the font and its smoothing, so the test counts pixels instead of
    // comparing a picture. Every pixel of the cell that is not pure brush colour counts as ink,
    // blended edges included.
    int background = 0, ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
            const TColor p = c.Pixels(x, y);
            if (!inCell)
                EXPECT_EQ(p, paper) << x << "," << y;
            else if (p == RGBToColor(0, 255, 0))
                ++background;
            else
                ++ink;
        }
    }
    EXPECT_GT(background, w * h / 2);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(c.PenPos().X, 10 + w);
    EXPECT_EQ(c.PenPos().Y, 5);

    // The text's right edge would lie past the largest int, so a sum in int would overflow here.
    c.TextOut(std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::min(), text);  // far away
    EXPECT_EQ(c.Pixels(0, 0), paper);
}

TEST(Canvas, CopyRectAndDrawClip)
{
    Surface from(6, 6);
    from.canvas().Brush.Color = red;
    from.canvas().FillRect(Rect(0, 0, 6, 6));
    Surface to(8, 8);
    // The 6 × 6 copy is aimed at columns and rows 5 to 10, of which only 5 to 7 exist in the 8 × 8
    // target.
    to.canvas().CopyRect(Rect(5, 5, 11, 11), from.canvas(), Rect(0, 0, 6, 6));
    std::set<std::pair<int, int>> corner;
    for (int y = 5; y < 8; ++y)
        for (int x = 5; x < 8; ++x)
            corner.insert({x, y});
    EXPECT_EQ(to.pixelsOf(red), corner);

    Surface drawn(8, 8);
    drawn.canvas().Draw(-4, -4, from.bitmap);
    std::set<std::pair<int, int>> topLeft;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            topLeft.insert({x, y});
    EXPECT_EQ(drawn.pixelsOf(red), topLeft);
}

TEST(Canvas, BitmapResizeKeepsWhatFits)
{
    TBitmap b;
    EXPECT_TRUE(b.Image().isNull());
    b.SetSize(4, 4);
    b.Canvas().SetPixel(1, 1, red);
    b.SetWidth(8);
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(b.Canvas().Pixels(1, 1), red);
    // A negative size is taken as 0, and the image is null as soon as one side is 0, although the
    // width is still 8.
    b.SetHeight(-3);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_TRUE(b.Image().isNull());
    b.Canvas().LineTo(5, 5);  // drawing on an empty bitmap does nothing
    b.Canvas().TextOut(0, 0, QStringLiteral("x"));
}

void fillAllOf(TBitmap &b)
{
    b.Canvas().Brush.Color = paper;
    b.Canvas().FillRect(Rect(0, 0, b.Width(), b.Height()));
}

// Opaque() lets a control skip painting what lies behind it, so it must never claim a picture with
// a transparent pixel: a new bitmap, a grown one, or one with a transparent copy in it.
TEST(Canvas, OpaqueOnlyWhenNoPixelCanBeTransparent)
{
    struct Case {
        const char *what;
        // A plain function pointer, so the lambdas cannot capture: b is judged, and other is a
        // source that stays as new unless the case fills it.
        void (*draw)(TBitmap &b, TBitmap &other);
        bool opaque;
    };
    const Case cases[] = {
        {"new", [](TBitmap &, TBitmap &) {}, false},
        {"filled", [](TBitmap &b, TBitmap &) { fillAllOf(b); }, true},
        {"filled in part", [](TBitmap &b, TBitmap &) { b.Canvas().FillRect(Rect(0, 0, 5, 5)); }, false},
        {"filled, then lines and text",
         [](TBitmap &b, TBitmap &) {
             fillAllOf(b);
             b.Canvas().LineTo(9, 7);
             b.Canvas().TextOut(1, 1, QStringLiteral("Xy"));
         },
         true},
        {"filled, written, then drawn on",
         [](TBitmap &b, TBitmap &) {
             fillAllOf(b);
             b.Image();
             b.Canvas().SetPixel(2, 2, red);
         },
         true},
        {"filled, then grown",
         [](TBitmap &b, TBitmap &) {
             fillAllOf(b);
             b.SetWidth(12);
         },
         false},
        {"an opaque bitmap drawn over all of it",
         [](TBitmap &b, TBitmap &other) {
             fillAllOf(other);
             b.Canvas().Draw(0, 0, other);
         },
         true},
        {"a new bitmap copied into part of it",
         [](TBitmap &b, TBitmap &other) {
             fillAllOf(b);
             b.Canvas().CopyRect(Rect(2, 2, 6, 6), other.Canvas(), Rect(0, 0, 4, 4));
         },
         false},
        {"a new bitmap stretched into part of it",
         [](TBitmap &b, TBitmap &other) {
             fillAllOf(b);
             b.Canvas().CopyRect(Rect(2, 2, 8, 8), other.Canvas(), Rect(0, 0, 4, 4));
         },
         false},
    };
    for (const Case &c : cases) {
        TBitmap b, other;
        b.SetSize(10, 8);
        other.SetSize(10, 8);
        c.draw(b, other);
        // Asked once before Image() and once after it, because the answer must be the same for
        // recorded drawing as for written pixels.
        EXPECT_EQ(b.Canvas().Opaque(), c.opaque) << c.what;
        b.Image();
        EXPECT_EQ(b.Canvas().Opaque(), c.opaque) << c.what << ", written";
        bool allOpaque = true;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                allOpaque = allOpaque && qAlpha(b.Image().pixel(x, y)) == 255;
        // Only a claim of true is held against the pixels, since a wrong one would let a control
        // skip painting that shows through.
        if (c.opaque) {
            EXPECT_TRUE(allOpaque) << c.what;
        }
    }
    TBitmap empty;
    EXPECT_FALSE(empty.Canvas().Opaque());
}

TEST(Colors, SystemColoursResolveOnlyWhenDrawnAndKeepTheirNames)
{
    // A system colour keeps 0xFF in its top byte and a number below it, which sets it apart from
    // RGB values until ColorToRGB or drawing resolves it.
    EXPECT_EQ(Graphics::clMenu, 0xFF000004u);
    EXPECT_EQ(Graphics::clBtnFace, 0xFF00000Fu);
    EXPECT_EQ(ColorToRGB(Graphics::clMenu), RGBToColor(240, 240, 240));
    EXPECT_EQ(ColorToRGB(Graphics::clBtnFace), RGBToColor(240, 240, 240));
    EXPECT_EQ(ColorToRGB(Graphics::clWindowText), Graphics::clBlack);
    // Red is the lowest byte: 75 + 155 · 256 + 203 · 65536 = 13343563.
    EXPECT_EQ(ColorToRGB(RGBToColor(75, 155, 203)), 13343563u);

    const TColor colours[] = {Graphics::clMenu, Graphics::clBtnFace, Graphics::clWhite,
                              RGBToColor(128, 128, 128), RGBToColor(1, 2, 3)};
    for (TColor c : colours) {
        TColor back = 0;
        // clMenu and clBtnFace resolve to the same grey, so this round trip holds only if the text
        // keeps the name and not the RGB value.
        ASSERT_TRUE(StringToColor(ColorToString(c), back)) << ColorToString(c).toStdString();
        EXPECT_EQ(back, c);
    }
    EXPECT_EQ(ColorToString(Graphics::clMenu), QStringLiteral("clMenu"));
    EXPECT_EQ(ColorToString(RGBToColor(1, 2, 3)), QStringLiteral("$00030201"));
    // Starts at a value that would show if a failed parse wrote to its output.
    TColor unchanged = 7;
    EXPECT_FALSE(StringToColor(QStringLiteral("clNoSuchColour"), unchanged));
    EXPECT_EQ(unchanged, 7u);
}

}  // namespace
