// A canvas's drawing played onto a QPainter (as for an SVG, a PDF, a printer) covers the pixels
// the canvas writes itself: fills, frames, single pixels, lines across the axes solid and broken
// (in either direction, also when they start far outside), copies clipped to where they land,
// copies of copies. Rendered with antialiasing, as a vector file's reader renders it, these are
// exact.

#include "platform/canvas/canvas.h"
#include "platform/canvas/painter_playback_p.h"
#include "platform/canvas/recording_p.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using enum Graphics::TPenStyle;

constexpr TColor red = RGBToColor(255, 0, 0);
constexpr TColor blue = RGBToColor(0, 0, 255);
constexpr TColor grey = RGBToColor(128, 128, 128);
constexpr TColor paper = RGBToColor(255, 255, 255);

void fill(TBitmap &bitmap, TColor color)
{
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

void line(TCanvas &canvas, TPenStyle style, TColor color, int x0, int y0, int x1, int y1)
{
    canvas.Pen.Style = style;
    canvas.Pen.Color = color;
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

QImage played(const canvas_detail::Snapshot &drawing)
{
    QImage image(drawing.width, drawing.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    canvas_detail::playOnto(painter, drawing);
    painter.end();
    return image;
}

int differentPixels(const QImage &a, const QImage &b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

TEST(PainterPlayback, CoversExactlyThePixelsTheCanvasWrites)
{
    constexpr int far = 1 << 30;
    TBitmap inner, middle;
    inner.SetSize(12, 8);
    middle.SetSize(20, 14);
    const struct {
        const char *name;
        std::function<void(TCanvas &)> draw;
    } cases[] = {
        {"fills and frames",
         [](TCanvas &c) {
             c.Brush.Color = blue;
             c.FillRect(Rect(3, 4, 17, 9));
             c.Brush.Color = red;
             c.FrameRect(Rect(1, 1, 39, 29));
             c.FillRect(Rect(-5, 25, 100, 100));  // beyond the edges
         }},
        {"single pixels",
         [](TCanvas &c) {
             c.SetPixel(0, 0, red);
             c.SetPixel(39, 29, blue);
             c.SetPixel(7, 3, red);
         }},
        {"solid lines across the axes, both ways",
         [](TCanvas &c) {
             line(c, psSolid, red, 2, 3, 30, 3);
             line(c, psSolid, blue, 30, 6, 2, 6);
             line(c, psSolid, red, 5, 1, 5, 25);
             line(c, psSolid, blue, 9, 25, 9, 1);
         }},
        {"joined lines: a frame drawn with the pen",
         [](TCanvas &c) {
             c.Pen.Color = blue;
             c.MoveTo(4, 4);
             c.LineTo(30, 4);
             c.LineTo(30, 20);
             c.LineTo(4, 20);
             c.LineTo(4, 4);
         }},
        {"broken lines, every style, both ways",
         [](TCanvas &c) {
             int y = 2;
             for (TPenStyle style : {psDot, psDash, psDashDot, psDashDotDot}) {
                 line(c, style, grey, 1, y, 38, y);
                 line(c, style, red, 38, y + 2, 1, y + 2);
                 line(c, style, blue, 3 + y, 1, 3 + y, 28);
                 y += 5;
             }
         }},
        {"lines from far outside",
         [](TCanvas &c) {
             line(c, psSolid, red, -far, 5, far, 5);
             line(c, psSolid, blue, 7, far, 7, -far);
             line(c, psDot, grey, -far - 1, 9, 30, 9);  // the dots keep their places
             line(c, psDash, grey, 35, -far + 3, 35, 29);
         }},
        {"copies clipped where they land, and copies of copies",
         [&](TCanvas &c) {
             fill(inner, blue);
             line(inner.Canvas(), psDot, red, 0, 3, 12, 3);
             inner.Canvas().SetPixel(11, 7, paper);
             fill(middle, grey);
             middle.Canvas().Draw(-3, 2, inner);
             middle.Canvas().Draw(14, 10, inner);  // cut at the right and the bottom
             c.Draw(2, 2, middle);
             c.Draw(30, 20, middle);
             c.CopyRect(Rect(0, 22, 6, 28), inner.Canvas(), Rect(6, 2, 12, 8));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap target;
        target.SetSize(40, 30);
        fill(target, paper);
        std::shared_ptr<const canvas_detail::Snapshot> drawing;
        {
            const canvas_detail::KeepDrawing keep;
            c.draw(target.Canvas());
            drawing = target.Canvas().Drawing();
        }
        ASSERT_TRUE(drawing->recording);
        EXPECT_NE(drawing->recording->start, canvas_detail::Start::Image);
        EXPECT_EQ(differentPixels(played(*drawing), target.Image()), 0);
    }
}

// Kept, a drawing longer than a canvas records at other times stays commands from its start;
// otherwise the canvas writes its pixels as it goes and the drawing holds only the rest.
TEST(PainterPlayback, AKeptDrawingStaysWhole)
{
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        TBitmap target;
        target.SetSize(300, 300);
        fill(target, paper);
        std::optional<canvas_detail::KeepDrawing> keep;
        if (kept)
            keep.emplace();
        for (int i = 0; i < 90000; ++i)
            target.Canvas().SetPixel(i % 300, i / 300, (i % 7) ? red : blue);
        const auto drawing = target.Canvas().Drawing();
        keep.reset();
        ASSERT_TRUE(drawing->recording);
        EXPECT_EQ(drawing->recording->start == canvas_detail::Start::Image, !kept);
        EXPECT_EQ(drawing->recording->commands.size() == 90000u, kept);
        EXPECT_EQ(differentPixels(played(*drawing), target.Image()), 0);
    }
}

// A line's stroke runs from the edge of its first pixel to the edge of the one it leaves out.
TEST(PainterPlayback, StrokesRunBetweenPixelEdges)
{
    const struct {
        int x0, y0, x1, y1;
        QPointF from, to;
    } cases[] = {
        {2, 3, 10, 3, {2, 3.5}, {10, 3.5}}, {10, 3, 2, 3, {11, 3.5}, {3, 3.5}},
        {4, 1, 4, 9, {4.5, 1}, {4.5, 9}},   {4, 9, 4, 1, {4.5, 10}, {4.5, 2}},
        {0, 0, 4, 2, {0, 0.25}, {4, 2.25}}, {3, 3, 3, 3, {3.5, 3.5}, {3.5, 3.5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " → " << c.x1 << "," << c.y1);
        const canvas_detail::Command line{canvas_detail::Op::Line, psSolid, c.x0, c.y0, c.x1, c.y1, 0};
        const canvas_detail::LineStroke stroke = canvas_detail::strokeOf(line);
        EXPECT_EQ(stroke.from, c.from);
        EXPECT_EQ(stroke.to, c.to);
    }
}

}  // namespace
