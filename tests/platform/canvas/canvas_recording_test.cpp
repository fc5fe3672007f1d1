// A canvas writes its pixels only when they are wanted. Whatever is read must be exactly what
// drawing at once gives: the same operations, read after each one or only at the end, leave the
// same pixels, also when bitmaps are copied into each other, into themselves and resized between.

#include "platform/canvas/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

constexpr TColor red = RGBToColor(255, 0, 0);
constexpr TColor blue = RGBToColor(0, 0, 255);
constexpr TColor paper = RGBToColor(255, 255, 255);

void fill(TBitmap &bitmap, TColor color)
{
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

TEST(CanvasRecording, CopyShowsItsSourceAsItWasWhenCopied)
{
    TBitmap source, target;
    source.SetSize(4, 4);
    target.SetSize(4, 4);
    fill(source, red);
    target.Canvas().Draw(0, 0, source);
    fill(source, blue);  // after the copy: the target must not see it
    source.Canvas().SetPixel(0, 0, paper);
    EXPECT_EQ(target.Canvas().Pixels(3, 3), red);
    EXPECT_EQ(target.Canvas().Pixels(0, 0), red);
    EXPECT_EQ(source.Canvas().Pixels(3, 3), blue);
    EXPECT_EQ(source.Canvas().Pixels(0, 0), paper);
}

TEST(CanvasRecording, OverlappingCopyWithinOneCanvasReadsTheOldPixels)
{
    TBitmap b;
    b.SetSize(6, 1);
    fill(b, paper);
    b.Canvas().SetPixel(0, 0, red);
    // Each pixel moves one to the right; a copy that read its own output would smear red along.
    b.Canvas().CopyRect(Rect(1, 0, 6, 1), b.Canvas(), Rect(0, 0, 5, 1));
    EXPECT_EQ(b.Canvas().Pixels(0, 0), red);
    EXPECT_EQ(b.Canvas().Pixels(1, 0), red);
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(b.Canvas().Pixels(x, 0), paper) << x;
}

TEST(CanvasRecording, ResizingKeepsWhatWasDrawnButNotYetWritten)
{
    TBitmap b;
    b.SetSize(3, 3);
    fill(b, red);
    b.SetSize(5, 2);
    b.SetSize(5, 4);
    EXPECT_EQ(b.Canvas().Pixels(2, 1), red);
    EXPECT_EQ(b.Image().pixel(3, 1), 0u);  // new pixels are transparent black
    EXPECT_EQ(b.Image().pixel(0, 2), 0u);
}

// A plot's composition, as painting makes it again and again: a plot image with a dotted grid,
// long clipped lines, a pixel and a text, copied into a control image at an offset, which is drawn
// on a surface. Whether each source was written before it was copied (as reading it forces) or
// is drawn straight from its record into the copy's target, every picture must be the same; and
// so over repeated paintings, which reuse the records and the image memory.
struct Composition {
    TBitmap plot, control, surface;

    void paint(int round, int dx, int dy, bool writeSources)
    {
        plot.SetSize(30, 20);
        control.SetSize(40, 32);
        surface.SetSize(40, 32);
        fill(control, round % 2 ? paper : Graphics::clMenu);
        control.Canvas().Brush.Color = paper;
        control.Canvas().TextOut(2, 1, QStringLiteral("Xy"));
        TCanvas &p = plot.Canvas();
        fill(plot, paper);
        p.Pen.Style = Graphics::psDot;
        p.Pen.Color = Graphics::clMenu;
        for (int x = 3; x < 30; x += 7) {
            p.MoveTo(x, 1);
            p.LineTo(x, 19);
        }
        p.Pen.Style = Graphics::psSolid;
        p.Pen.Color = red;
        p.MoveTo(-1000000 + round, 5);
        p.LineTo(1000000, 17 - round);
        p.Pen.Color = blue;
        p.MoveTo(round, -50000);
        p.LineTo(29 - round, 90000);
        p.SetPixel(round + 1, 2, red);
        p.Brush.Color = paper;
        p.TextOut(4 + round, 8, QStringLiteral("1,5"));
        if (writeSources)
            plot.Image();
        control.Canvas().CopyRect(Rect(dx, dy, dx + 30, dy + 20), plot.Canvas(), Rect(0, 0, 30, 20));
        control.Canvas().TextOut(dx + 1, dy + 18, QStringLiteral("-10"));
        if (writeSources)
            control.Image();
        surface.Canvas().Draw(0, 0, control);
    }
};

TEST(CanvasRecording, ComposedPicturesAreExactWhetherOrNotTheSourcesWereWrittenFirst)
{
    struct Offset {
        int dx, dy;
    };
    for (const Offset offset : {Offset{5, 4}, Offset{-7, 3}, Offset{20, -6}, Offset{0, 0}, Offset{15, 20}}) {
        Composition written, recorded;
        for (int round = 0; round < 4; ++round) {
            written.paint(round, offset.dx, offset.dy, true);
            recorded.paint(round, offset.dx, offset.dy, false);
            // Read in turn from the end of the chain and from its start.
            if (round % 2) {
                EXPECT_TRUE(recorded.surface.Image() == written.surface.Image()) << offset.dx << " " << round;
                EXPECT_TRUE(recorded.control.Image() == written.control.Image()) << offset.dx << " " << round;
            } else {
                EXPECT_TRUE(recorded.plot.Image() == written.plot.Image()) << offset.dx << " " << round;
                EXPECT_TRUE(recorded.control.Image() == written.control.Image()) << offset.dx << " " << round;
                EXPECT_TRUE(recorded.surface.Image() == written.surface.Image()) << offset.dx << " " << round;
            }
        }
    }
}

// One random operation on one of three bitmaps, the same for both runs (seeded alike).
class RandomDrawing {
public:
    explicit RandomDrawing(unsigned seed) : m_random(seed) {}

    void step(std::array<TBitmap, 3> &bitmaps)
    {
        TBitmap &target = bitmaps[pick(3)];
        TCanvas &canvas = target.Canvas();
        const TColor colours[] = {red, blue, paper, Graphics::clMenu, RGBToColor(10, 200, 30)};
        canvas.Pen.Color = colours[pick(5)];
        canvas.Brush.Color = colours[pick(5)];
        canvas.Brush.Style = pick(4) == 0 ? Graphics::bsClear : Graphics::bsSolid;
        canvas.Pen.Style = TPenStyle(pick(7));
        switch (pick(10)) {
        case 0: target.SetSize(pick(40), pick(40)); break;
        case 1: canvas.FillRect(Rect(0, 0, target.Width(), target.Height())); break;
        case 2: canvas.FillRect(Rect(coordinate(), coordinate(), coordinate(), coordinate())); break;
        case 3: canvas.FrameRect(Rect(coordinate(), coordinate(), coordinate(), coordinate())); break;
        case 4: canvas.SetPixel(coordinate(), coordinate(), colours[pick(5)]); break;
        case 5:
            canvas.TextOut(coordinate(), coordinate(),
                           pick(2) ? QStringLiteral("1,5") : QStringLiteral("Xy"));
            break;
        case 6: {
            const TBitmap &source = bitmaps[pick(3)];
            const int x = coordinate(), y = coordinate();
            const int w = pick(30), h = pick(30);
            const int dw = pick(3) ? w : pick(30);  // now and then a stretched copy
            canvas.CopyRect(Rect(coordinate(), coordinate(), x + dw, y + h), source.Canvas(),
                            Rect(x, y, x + w, y + h));
            break;
        }
        case 7: canvas.Draw(coordinate(), coordinate(), bitmaps[pick(3)]); break;
        default:
            for (int i = pick(200); i > 0; --i) {  // a curve: many short lines, now and then a far one
                const int far = pick(20) == 0 ? 1000000 : 1;
                canvas.LineTo(coordinate() * far, coordinate());
            }
            break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int coordinate() { return std::uniform_int_distribution<int>(-10, 45)(m_random); }

    std::mt19937 m_random;
};

TEST(CanvasRecording, ReadingOnlyAtTheEndGivesWhatReadingAfterEveryStepGives)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::array<TBitmap, 3> eager, deferred;
        for (std::array<TBitmap, 3> *set : {&eager, &deferred})
            for (TBitmap &b : *set)
                b.SetSize(24, 20);
        RandomDrawing eagerSteps(seed), deferredSteps(seed);
        std::mt19937 reads(seed);
        for (int step = 0; step < 600; ++step) {
            eagerSteps.step(eager);
            for (TBitmap &b : eager)
                b.Image();  // written at once
            deferredSteps.step(deferred);
            if (reads() % 50 == 0)
                deferred[reads() % 3].Image();  // now and then in between
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(deferred[i].Width(), eager[i].Width());
            ASSERT_EQ(deferred[i].Height(), eager[i].Height());
            EXPECT_TRUE(deferred[i].Image() == eager[i].Image()) << "seed " << seed << ", bitmap " << i;
        }
    }
}

}  // namespace
