// The canvas at a device ratio above 1: sizes and coordinates stay logical, the picture is written
// in device pixels — whole-pixel pens of one width everywhere, dots at ratio × their place, fills
// and copies between mapped edges, clipping at the device edges of the logical rectangle.

#include "platform/canvas/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr TColor ink = RGBToColor(200, 0, 0);
constexpr TColor paper = RGBToColor(255, 255, 255);
constexpr std::uint32_t inkPixel = 0xFFC80000u;

std::int64_t edge(double ratio, std::int64_t x)
{
    return std::int64_t(std::floor(x * ratio + 0.5));
}
int penOf(double ratio)
{
    return int(std::floor(ratio + 0.5));
}
std::int64_t anchor(double ratio, std::int64_t x)
{
    return std::int64_t(std::floor((x + 0.5) * ratio - penOf(ratio) / 2.0 + 0.5));
}

struct Sheet {
    Sheet(double ratio, int w, int h)
    {
        bitmap.SetDeviceRatio(ratio);
        bitmap.SetSize(w, h);
        canvas().Brush.Color = paper;
        canvas().FillRect(Rect(0, 0, w, h));
        canvas().Pen.Color = ink;
    }
    TCanvas &canvas() { return bitmap.Canvas(); }
    bool inkAt(int x, int y) const
    {
        const QImage &image = bitmap.Image();
        return reinterpret_cast<const std::uint32_t *>(image.constScanLine(y))[x] == inkPixel;
    }
    // The device columns of one device row that hold ink, as runs: {start, length}.
    std::vector<std::pair<int, int>> runsOfRow(int y) const
    {
        std::vector<std::pair<int, int>> runs;
        const int width = bitmap.Image().width();
        for (int x = 0; x < width; ++x) {
            if (!inkAt(x, y))
                continue;
            if (!runs.empty() && runs.back().first + runs.back().second == x)
                ++runs.back().second;
            else
                runs.push_back({x, 1});
        }
        return runs;
    }
    std::vector<std::pair<int, int>> runsOfColumn(int x) const
    {
        std::vector<std::pair<int, int>> runs;
        const int height = bitmap.Image().height();
        for (int y = 0; y < height; ++y) {
            if (!inkAt(x, y))
                continue;
            if (!runs.empty() && runs.back().first + runs.back().second == y)
                ++runs.back().second;
            else
                runs.push_back({y, 1});
        }
        return runs;
    }
    int inkCount() const
    {
        int count = 0;
        for (int y = 0; y < bitmap.Image().height(); ++y)
            for (int x = 0; x < bitmap.Image().width(); ++x)
                count += inkAt(x, y);
        return count;
    }
    TBitmap bitmap;
};

const double ratios[] = {1.25, 1.5, 2, 3};

TEST(CanvasDeviceRatio, ImageHoldsTheDevicePixelsOfTheLogicalSize)
{
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 101, 57);
        EXPECT_EQ(s.bitmap.Width(), 101);
        EXPECT_EQ(s.bitmap.Height(), 57);
        EXPECT_EQ(s.bitmap.Image().width(), edge(ratio, 101));
        EXPECT_EQ(s.bitmap.Image().height(), edge(ratio, 57));
        EXPECT_DOUBLE_EQ(s.bitmap.Image().devicePixelRatio(), ratio);
        EXPECT_EQ(s.canvas().Pixels(100, 56), paper);
        EXPECT_EQ(s.canvas().Pixels(101, 0), 0xFFFFFFFFu);
    }
}

// Every vertical grid line is pen device columns wide, wherever it lies, with its first column
// at the anchor of its logical column; the same for horizontal lines and rows.
TEST(CanvasDeviceRatio, OnePixelLinesKeepOneWidthAlongTheGrid)
{
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 90, 90);
        for (int x = 3; x < 88; x += 7) {
            s.canvas().MoveTo(x, 1);
            s.canvas().LineTo(x, 89);
        }
        const int row = int(edge(ratio, 40));
        const auto runs = s.runsOfRow(row);
        ASSERT_EQ(runs.size(), 13u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].second, penOf(ratio)) << "line " << i;
            EXPECT_EQ(runs[i].first, anchor(ratio, 3 + 7 * std::int64_t(i))) << "line " << i;
        }

        Sheet h(ratio, 90, 90);
        for (int y = 2; y < 88; y += 5) {
            h.canvas().MoveTo(1, y);
            h.canvas().LineTo(89, y);
        }
        for (const auto &run : h.runsOfColumn(int(edge(ratio, 45))))
            EXPECT_EQ(run.second, penOf(ratio)) << "row " << run.first;
    }
}

// A line from (x0, y) to (x1, y) covers the device columns from anchor(x0) up to anchor(x1),
// the end left out as at ratio 1; a polyline's segments meet without a gap.
TEST(CanvasDeviceRatio, LineEndsLandAtRatioTimesTheirPlace)
{
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 60, 20);
        s.canvas().MoveTo(5, 10);
        s.canvas().LineTo(20, 10);
        s.canvas().LineTo(41, 10);
        const auto runs = s.runsOfRow(int(anchor(ratio, 10)));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].first, anchor(ratio, 5));
        EXPECT_EQ(runs[0].first + runs[0].second, anchor(ratio, 41));
    }
}

// The dotted grid: dots pen pixels across, ratio × 1 long (rounded at their ends) and ratio × 2
// apart; where that period is whole every dot starts exactly at ratio × its logical place.
TEST(CanvasDeviceRatio, DotsOfADottedLineScaleWithTheRatio)
{
    struct Case {
        double ratio;
        int on, off;
    };
    for (const Case &c : {Case{1.5, 2, 1}, Case{2, 2, 2}, Case{3, 3, 3}}) {
        SCOPED_TRACE(c.ratio);
        Sheet s(c.ratio, 80, 12);
        s.canvas().Pen.Style = Graphics::psDot;
        s.canvas().MoveTo(1, 6);
        s.canvas().LineTo(79, 6);
        const int y = int(anchor(c.ratio, 6));
        const auto runs = s.runsOfRow(y);
        ASSERT_EQ(runs.size(), 39u);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].second, c.on) << "dot " << k;
            EXPECT_EQ(runs[k].first, anchor(c.ratio, 1) + std::int64_t(k) * (c.on + c.off)) << "dot " << k;
        }
        // Every dot is as tall as the pen is wide.
        EXPECT_EQ(s.inkCount(), 39 * c.on * penOf(c.ratio));
    }
    // At 1.25 the period is 2.5 device pixels: dots 1 pixel long, 2 or 3 apart by turns, as
    // ratio × their logical place says, rounded.
    Sheet s(1.25, 40, 8);
    s.canvas().Pen.Style = Graphics::psDot;
    s.canvas().MoveTo(0, 4);
    s.canvas().LineTo(40, 4);
    const auto runs = s.runsOfRow(int(anchor(1.25, 4)));
    ASSERT_EQ(runs.size(), 20u);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        EXPECT_EQ(runs[k].second, 1);
        EXPECT_EQ(runs[k].first, anchor(1.25, 0) + edge(1.25, 2 * std::int64_t(k))) << "dot " << k;
    }
}

// A frame's sides are as wide as a line's; its outer edges and a fill's edges are the mapped
// logical edges.
TEST(CanvasDeviceRatio, FramesMatchLinesAndFillsTile)
{
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 50, 40);
        s.canvas().Brush.Color = ink;
        s.canvas().FrameRect(Rect(3, 4, 31, 27));
        const auto row = s.runsOfRow(int(edge(ratio, 15)));
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[0].first, anchor(ratio, 3));
        EXPECT_EQ(row[0].second, penOf(ratio));
        EXPECT_EQ(row[1].first, anchor(ratio, 30));
        EXPECT_EQ(row[1].second, penOf(ratio));

        Sheet f(ratio, 50, 40);
        f.canvas().Brush.Color = ink;
        f.canvas().FillRect(Rect(3, 4, 17, 9));
        f.canvas().FillRect(Rect(17, 4, 31, 9));
        const auto fill = f.runsOfRow(int(edge(ratio, 6)));
        ASSERT_EQ(fill.size(), 1u);  // side by side without a gap
        EXPECT_EQ(fill[0].first, edge(ratio, 3));
        EXPECT_EQ(fill[0].first + fill[0].second, edge(ratio, 31));
        EXPECT_EQ(f.inkCount(), (edge(ratio, 31) - edge(ratio, 3)) * (edge(ratio, 9) - edge(ratio, 4)));
    }
}

// Clipping is to device pixels: a line whose ends lie far outside draws the pixels the same line
// between the image's edges draws, and a picture copied into part of another stays inside the
// device rectangle of that part.
TEST(CanvasDeviceRatio, ClippingAtTheDeviceEdges)
{
    for (double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        constexpr int far = std::numeric_limits<int>::max();
        Sheet wide(ratio, 64, 48);
        wide.canvas().MoveTo(-far, 20);
        wide.canvas().LineTo(far, 20);
        wide.canvas().MoveTo(31, far);
        wide.canvas().LineTo(31, -far);
        Sheet inside(ratio, 64, 48);
        inside.canvas().MoveTo(0, 20);
        inside.canvas().LineTo(64, 20);
        inside.canvas().MoveTo(31, 48);
        inside.canvas().LineTo(31, -1);
        EXPECT_EQ(wide.bitmap.Image(), inside.bitmap.Image());

        // The plot image into the control image: nothing lands outside the part it is copied to.
        Sheet plot(ratio, 20, 16);
        plot.canvas().Brush.Color = ink;
        plot.canvas().FillRect(Rect(0, 0, 20, 16));
        Sheet control(ratio, 64, 48);
        control.canvas().CopyRect(Rect(9, 7, 29, 23), plot.canvas(), Rect(0, 0, 20, 16));
        const QImage &image = control.bitmap.Image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inPart = x >= edge(ratio, 9) && x < edge(ratio, 29) && y >= edge(ratio, 7)
                                    && y < edge(ratio, 23);
                ASSERT_EQ(control.inkAt(x, y), inPart) << x << ", " << y;
            }
        }
    }
}

// Texts are set at ratio × their pixel size: their ink is about ratio × as tall, and not a
// block-enlarged copy of the ratio-1 text. Measurements stay logical.
TEST(CanvasDeviceRatio, TextsAreSetAtTheDeviceResolution)
{
    auto inkRows = [](const Sheet &s) {
        int top = -1, bottom = -1;
        const QImage &image = s.bitmap.Image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t p = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y))[x];
                if (p != 0xFFFFFFFFu) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
        }
        return bottom - top + 1;
    };
    Sheet one(1, 80, 20);
    one.canvas().Font.Color = Graphics::clBlack;
    one.canvas().TextOut(4, 3, QStringLiteral("-7,5 Xy"));
    for (double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 80, 20);
        s.canvas().Font.Color = Graphics::clBlack;
        EXPECT_EQ(s.canvas().TextWidth(QStringLiteral("-7,5 Xy")),
                  one.canvas().TextWidth(QStringLiteral("-7,5 Xy")));
        EXPECT_EQ(s.canvas().TextHeight(QString()), one.canvas().TextHeight(QString()));
        s.canvas().TextOut(4, 3, QStringLiteral("-7,5 Xy"));
        EXPECT_NEAR(inkRows(s), inkRows(one) * ratio, 2.5);
    }
    // At 2 the glyphs have edges that fall inside a 2 × 2 block, which an enlarged 1× text has
    // nowhere.
    Sheet two(2, 80, 20);
    two.canvas().Font.Color = Graphics::clBlack;
    two.canvas().TextOut(4, 3, QStringLiteral("-7,5 Xy"));
    const QImage &image = two.bitmap.Image();
    int splitBlocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            splitBlocks += image.pixel(x, y) != image.pixel(x + 1, y)
                           || image.pixel(x, y) != image.pixel(x, y + 1)
                           || image.pixel(x, y) != image.pixel(x + 1, y + 1);
    EXPECT_GT(splitBlocks, 20);
}

// A single pixel is a pen × pen block where a line's pixel would be; Pixels reads the logical
// pixel back.
TEST(CanvasDeviceRatio, PixelsAreWrittenAndReadLogically)
{
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 30, 30);
        s.canvas().SetPixel(11, 17, ink);
        EXPECT_EQ(s.inkCount(), penOf(ratio) * penOf(ratio));
        EXPECT_TRUE(s.inkAt(int(anchor(ratio, 11)), int(anchor(ratio, 17))));
        EXPECT_EQ(s.canvas().Pixels(11, 17), ink);
        EXPECT_EQ(s.canvas().Pixels(12, 17), paper);
    }
}

// The ratio is kept within 1 .. 4 whatever is asked; changing it keeps the picture, resampled.
TEST(CanvasDeviceRatio, RatioIsBoundedAndChangingItKeepsThePicture)
{
    struct Case {
        double asked, kept;
    };
    for (const Case &c : {Case{0, 1}, Case{-2, 1}, Case{0.5, 1}, Case{std::nan(""), 1}, Case{1e300, 4},
                          Case{std::numeric_limits<double>::infinity(), 4}, Case{2.5, 2.5}}) {
        SCOPED_TRACE(c.asked);
        TBitmap bitmap;
        bitmap.SetDeviceRatio(c.asked);
        bitmap.SetSize(10, 10);
        EXPECT_DOUBLE_EQ(bitmap.DeviceRatio(), c.kept);
        EXPECT_EQ(bitmap.Image().width(), edge(c.kept, 10));
    }
    Sheet s(1, 20, 20);
    s.canvas().Brush.Color = ink;
    s.canvas().FillRect(Rect(0, 0, 10, 20));
    s.bitmap.SetDeviceRatio(2);
    EXPECT_EQ(s.bitmap.Image().width(), 40);
    EXPECT_EQ(s.canvas().Pixels(4, 4), ink);
    EXPECT_EQ(s.canvas().Pixels(15, 4), paper);
}

// Coordinates at the ends of int, at every ratio up to the largest: everything drawn stays in the
// image, and what lands inside is where the mapping says (under the sanitizers: no overflow).
TEST(CanvasDeviceRatio, ExtremeCoordinatesStayDefined)
{
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (double ratio : {1.25, 1.5, 2.0, 4.0}) {
        SCOPED_TRACE(ratio);
        Sheet s(ratio, 40, 30);
        Sheet source(ratio, 10, 10);
        TCanvas &c = s.canvas();
        // The other end of a line: across the image, from one end of int to the other.
        auto mirror = [](int v) { return v == lo ? hi : v == hi ? lo : -v; };
        for (int x : {lo, -1, 0, 39, 40, hi}) {
            for (int y : {lo, 0, 29, hi}) {
                c.MoveTo(x, y);
                c.LineTo(mirror(x), mirror(y));
                c.SetPixel(x, y, ink);
                c.Brush.Color = ink;
                c.FillRect(Rect(x, y, hi, hi));
                c.FrameRect(Rect(lo, lo, x, y));
                c.TextOut(x, y, QStringLiteral("8"));
                c.CopyRect(Rect(x, y, hi, hi), source.canvas(), Rect(lo, lo, 5, 5));
                c.CopyRect(Rect(x, y, x == hi ? hi : x + 3, y == hi ? hi : y + 3), source.canvas(),
                           Rect(0, 0, 10, 10));
            }
        }
        EXPECT_EQ(s.bitmap.Image().width(), edge(ratio, 40));
        EXPECT_EQ(s.canvas().Pixels(39, 29), ink);  // the last fill covered it
    }
}

}  // namespace
