// Copy and save on a screen of device ratio 2 (QT_SCALE_FACTOR=2, set by the test's
// registration): the picture has the screen's resolution, twice the plot's width and height,
// and holds the pixels the plot shows. At ratio 1 the picture is the 1× one, pixel for pixel
// (graphics_readout_test).

#include "pages/plotter/graphics_page.h"
#include "platform/canvas/canvas.h"
#include "plot/agraph.h"
#include "tests/support/context_menu.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/save_dialog.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The picture has ratio × the plot's size; the device pixel under each logical pixel's centre is
// the colour that pixel is drawn in, and the picture has edges finer than a logical pixel (texts
// and curves at the device resolution, not 2 × 2 blocks).
void expectDevicePicture(const QImage &picture, TAGraph *graph, int ratio)
{
    ASSERT_EQ(picture.size(), QSize(graph->Width() * ratio, graph->Height() * ratio));
    int different = 0;
    for (int y = 0; y < graph->Height(); ++y) {
        for (int x = 0; x < graph->Width(); ++x) {
            const QRgb pixel = picture.pixel(x * ratio + ratio / 2, y * ratio + ratio / 2);
            const TColor drawn = graph->Canvas().Pixels(x, y);
            different += qRed(pixel) != GetRValue(drawn) || qGreen(pixel) != GetGValue(drawn)
                         || qBlue(pixel) != GetBValue(drawn) || qAlpha(pixel) != 255;
        }
    }
    EXPECT_EQ(different, 0);
    int splitBlocks = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2)
            splitBlocks += picture.pixel(x, y) != picture.pixel(x + 1, y + 1)
                           || picture.pixel(x, y) != picture.pixel(x + 1, y)
                           || picture.pixel(x, y) != picture.pixel(x, y + 1);
    EXPECT_GT(splitBlocks, 300);
}

class PictureAtRatio2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), 2) << "run with QT_SCALE_FACTOR=2";
        page.FormCreate();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.findChild<QAbstractButton *>("Graph2")->click();  // y=x over -10 .. 10
        ASSERT_TRUE(folder.isValid());
    }
    TAGraph *graph() { return page.Graph(); }

    GraphicsPage page{nullptr};
    QTemporaryDir folder;
    ModalBoxCloser closer;
    std::vector<SeenSaveDialog> dialogs;
};

TEST_F(PictureAtRatio2, CopyGivesThePictureAtTheScreensResolution)
{
    EXPECT_TRUE(ChooseFromContextMenu(graph(), "Копировать рисунок").chosen);
    expectDevicePicture(QGuiApplication::clipboard()->image(), graph(), 2);
}

TEST_F(PictureAtRatio2, SaveWritesThePictureAtTheScreensResolution)
{
    const QString file = folder.filePath("plot.png");
    closer.onOtherModal = AnswerSaveDialog(file, dialogs);
    EXPECT_TRUE(ChooseFromContextMenu(graph(), "Сохранить рисунок…").chosen);
    ASSERT_EQ(dialogs.size(), 1u);
    expectDevicePicture(QImageReader(file).read(), graph(), 2);
}

// The vectors are the same at any ratio: the SVG has the plot's logical size and, rendered at the
// screen's resolution, is nearly the picture saved at it (within the bounds of the 1× comparison
// in graphics_vector_test).
TEST_F(PictureAtRatio2, SvgHasTheLogicalSizeAndRendersLikeTheSharpPicture)
{
    const QString svg = folder.filePath("plot.svg"), png = folder.filePath("plot.png");
    for (const QString &file : {svg, png}) {
        closer.onOtherModal = AnswerSaveDialog(file, dialogs);
        EXPECT_TRUE(ChooseFromContextMenu(graph(), "Сохранить рисунок…").chosen);
    }
    EXPECT_TRUE(closer.boxes().empty());
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(graph()->Width(), graph()->Height()));
    const QImage sharp = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(sharp.size(), 2 * renderer.defaultSize());
    QImage rendered(sharp.size(), QImage::Format_ARGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    long long far = 0, total = 0;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x) {
            const QRgb p = rendered.pixel(x, y), q = sharp.pixel(x, y);
            const int r = std::abs(qRed(p) - qRed(q)), g = std::abs(qGreen(p) - qGreen(q)),
                      b = std::abs(qBlue(p) - qBlue(q));
            total += r + g + b;
            far += std::max({r, g, b}) > 64;
        }
    const double count = double(sharp.width()) * sharp.height();
    EXPECT_LE(double(far) / count, 0.015);
    EXPECT_LE(double(total) / (3 * count), 2.0);
    std::printf("svg at ratio 2: %.4f of the pixels off by more than 64, mean %.3f\n", double(far) / count,
                double(total) / (3 * count));

    // The curve is a small part of the picture, so the bounds above would let a vector picture
    // without it pass: every pixel of the curve (the first curve colour, red) must be near a
    // reddish pixel of the rendered picture.
    const auto reddish = [&](int x, int y) {
        if (!rendered.rect().contains(x, y))
            return false;
        const QRgb p = rendered.pixel(x, y);
        return qRed(p) > 128 && qGreen(p) < 128 && qBlue(p) < 128;
    };
    int curve = 0, found = 0;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x) {
            if (sharp.pixel(x, y) != qRgb(255, 0, 0))
                continue;
            ++curve;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = reddish(x + dx, y + dy);
            found += near;
        }
    EXPECT_GT(curve, 500);
    EXPECT_GE(found, curve * 95 / 100) << found << " of " << curve << " curve pixels";
}

}  // namespace
