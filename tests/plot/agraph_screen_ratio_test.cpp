// The plot on an X screen scaled by Qt (QT_SCALE_FACTOR 2 or 1.5, set by the test's
// registration): what the X server shows of it is drawn at the device resolution, not a 1×
// picture enlarged — the grab differs from its own 2 × 2 block resample in the texts and the
// curve, and every 1-pixel line (the frame around the plot, the dotted grid) is one width all
// along.

#include "plot/agraph.h"
#include "tests/plot/graph_probe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <vector>

namespace {

bool dark(QRgb p)
{
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// The lengths of the runs of dark pixels along a row or a column of the grab.
std::vector<int> darkRuns(const QImage &image, bool row, int at, int from, int to)
{
    std::vector<int> runs;
    bool inRun = false;
    for (int i = from; i < to; ++i) {
        const bool d = dark(row ? image.pixel(i, at) : image.pixel(at, i));
        if (d && inRun)
            ++runs.back();
        else if (d)
            runs.push_back(1);
        inRun = d;
    }
    return runs;
}

class ScreenRatio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ratio = qApp->devicePixelRatio();
        ASSERT_GT(ratio, 1) << "run with QT_SCALE_FACTOR above 1";
        graph.SetBounds(0, 0, 393, 337);
        std::vector<double> x(1000), y(1000);
        for (int i = 0; i < 1000; ++i) {
            x[std::size_t(i)] = -10 + 20.0 * i / 999;
            y[std::size_t(i)] = 8 * std::sin(x[std::size_t(i)]);
        }
        graph.AddFunction(0, 1000, x.data(), y.data());
        graph.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
        QTest::qWait(300);  // the deferred Paint and its repaint
        grab = graph.screen()->grabWindow(graph.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        pen = int(std::floor(ratio + 0.5));
    }

    double ratio = 1;
    int pen = 1;
    ProbeGraph graph;
    QImage grab;
};

TEST_F(ScreenRatio, GrabHoldsTheDevicePixels)
{
    EXPECT_EQ(graph.width(), 393);
    EXPECT_NEAR(grab.width(), 393 * ratio, 1);
    EXPECT_NEAR(grab.height(), 337 * ratio, 1);
}

// An enlarged 1× picture at 2 is made of 2 × 2 blocks of one colour; the sharp one has glyph
// and curve edges inside them.
TEST_F(ScreenRatio, GrabIsNotMadeOfTwoByTwoBlocks)
{
    if (ratio != 2)
        GTEST_SKIP() << "2 × 2 blocks are what a 1× picture becomes at ratio 2 only";
    QImage blocks = grab;
    for (int y = 0; y + 1 < grab.height(); y += 2)
        for (int x = 0; x + 1 < grab.width(); x += 2)
            for (int k = 0; k < 4; ++k)
                blocks.setPixel(x + k % 2, y + k / 2, grab.pixel(x, y));
    auto differing = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += grab.pixel(x, y) != blocks.pixel(x, y);
        return count;
    };
    const int plotLeft = int(graph.FLeftMargin * ratio);
    // The tick labels of the Y axis, left of the plot: glyph edges at device resolution.
    EXPECT_GT(differing(0, int(graph.FTopMargin * ratio), plotLeft - 2, grab.height() - 40), 100);
    // The caption above the plot.
    EXPECT_GT(differing(0, 0, grab.width(), int(graph.FTopMargin * ratio) - 2), 30);
    // The plot itself: the curve's steps fall on device pixels.
    EXPECT_GT(
        differing(plotLeft + 4, int(graph.FTopMargin * ratio) + 4, grab.width() - 20, grab.height() - 60),
        200);
}

// The dark frame around the plot is pen device pixels wide on every side, and the two sides of
// the control's border too; a 1× frame enlarged at 1.5 is 1 or 2 pixels wide by its position.
TEST_F(ScreenRatio, FramesAreOneWidthOnEverySide)
{
    const int midRow = grab.height() / 2;
    const int midColumn = int((graph.FLeftMargin + 30) * ratio);
    const std::vector<int> across = darkRuns(grab, true, midRow, 0, grab.width());
    const std::vector<int> down = darkRuns(grab, false, midColumn, 0, grab.height());
    ASSERT_GE(across.size(), 2u);
    ASSERT_GE(down.size(), 2u);
    EXPECT_EQ(across.front(), pen);  // the border's left side
    EXPECT_EQ(across.back(), pen);   // the border's right side
    EXPECT_EQ(down.front(), pen);
    EXPECT_EQ(down.back(), pen);
}

// The dotted grid: every dot of a horizontal grid line is pen pixels tall and the same length.
TEST_F(ScreenRatio, GridDotsAreAllAlike)
{
    // A horizontal grid line: a row of the plot with many light grey dots.
    const int left = int((graph.FLeftMargin + 4) * ratio), right = int((graph.Width() - 30) * ratio);
    auto grey = [](QRgb p) {
        return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 100 && qRed(p) < 250;
    };
    int bestRow = -1, bestCount = 0;
    for (int y = int(graph.FTopMargin * ratio) + 8; y < grab.height() - 60; ++y) {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += grey(grab.pixel(x, y));
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    ASSERT_GT(bestCount, 40);
    std::vector<int> lengths;
    bool inDot = false;
    for (int x = left; x < right; ++x) {
        const bool g = grey(grab.pixel(x, bestRow));
        if (g && inDot)
            ++lengths.back();
        else if (g)
            lengths.push_back(1);
        inDot = g;
    }
    int regular = 0;
    for (int length : lengths)
        regular += length == pen;
    EXPECT_GT(regular, int(lengths.size()) * 9 / 10);  // a vertical line or the curve may cross it
    // Each dot is pen rows tall: the rows above and below the dot row's band are not dotted.
    int band = 0;
    for (int y = bestRow - pen; y <= bestRow + pen; ++y) {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += grey(grab.pixel(x, y));
        band += count > bestCount / 2;
    }
    EXPECT_EQ(band, pen);
}

}  // namespace
