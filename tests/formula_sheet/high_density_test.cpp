// The formula page and the icons on a real X display (Xvfb) whose screen Qt scales, as a laptop's
// screen at 150 % or 200 %: run with QT_SCALE_FACTOR set, through run_on_xvfb.sh. What reaches the
// screen is grabbed from the X server and must be drawn at the device resolution, not enlarged.

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/program_icon.h"
#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/widget_environment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString SheetsDir = QStringLiteral(MIRVANE_SHEETS_DIR "/");

qreal askedRatio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// How far a picture is from its own 2 × 2 block resample (each block filled with its top-left
// pixel), as the mean grey difference per pixel: 0 for a picture enlarged from one of half the
// size. Blocks are tried at both offsets each way, so an enlargement placed at an odd device
// pixel still gives 0.
double offTheBlocks(const QImage &image)
{
    double least = 1e9;
    for (int oy = 0; oy < 2; ++oy) {
        for (int ox = 0; ox < 2; ++ox) {
            double off = 0;
            int count = 0;
            for (int y = oy; y + 1 < image.height(); y += 2) {
                for (int x = ox; x + 1 < image.width(); x += 2) {
                    const int corner = qGray(image.pixel(x, y));
                    off += std::abs(qGray(image.pixel(x + 1, y)) - corner)
                           + std::abs(qGray(image.pixel(x, y + 1)) - corner)
                           + std::abs(qGray(image.pixel(x + 1, y + 1)) - corner);
                    count += 4;
                }
            }
            least = std::min(least, off / std::max(count, 1));
        }
    }
    return least;
}

// How sharp a picture is: the mean grey step between neighbouring pixels, across and down.
double sharpness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int here = qGray(image.pixel(x, y));
            sum += std::abs(qGray(image.pixel(x + 1, y)) - here)
                   + std::abs(qGray(image.pixel(x, y + 1)) - here);
        }
    }
    return sum / (double(image.width()) * image.height());
}

// The top 440 × 300 pixels of a sheet file, drawn smoothly onto `size` pixels as a painter draws
// a picture at a ratio it was not made for.
QImage sheetTopAt(const QString &file, QSize size)
{
    TPicture picture;
    picture.LoadFromFile(file);
    const QImage &image = picture.Graphic();
    const int scale = image.width() / 440;
    QImage drawn(size, QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, size.width(), size.height()), image,
                      QRectF(0, 0, 440 * scale, 300 * scale));
    return drawn;
}

double largestGreyDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))));
    return largest;
}

class HighDensity : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test through run_on_xvfb.sh";
        ASSERT_GT(askedRatio(), 1) << "run this test with QT_SCALE_FACTOR above 1";
    }

    // The formula page in front, the window at the screen's corner, sheet `number` on show; the
    // part of the screen the sheet's top 440 × 300 pixels cover, as the X server holds it.
    QImage sheetOnScreen(TForm1 &window, int number)
    {
        window.move(0, 0);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        auto *tabs = window.findChild<QTabWidget *>("PageControl1");
        tabs->setCurrentWidget(window.phormuls_page());
        FormulaSheetPage *page = window.phormuls_page();
        QTest::mouseClick(page->findChild<QToolButton *>(QString("Button_img%1").arg(number)),
                          Qt::LeftButton);
        EXPECT_EQ(page->img_number, number);
        QWidget *picture = page->findChild<QWidget *>("Image_Formuls");
        // The X server has drawn once the window has been repainted and the round trip is over.
        QTest::qWait(200);
        const QPoint at = picture->mapTo(&window, QPoint(0, 0));
        const QPixmap grab = window.screen()->grabWindow(window.winId(), at.x(), at.y(), 440, 300);
        return grab.toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(HighDensity, TheSheetReachesTheScreenAtTheDeviceResolution)
{
    TForm1 window(nullptr, SheetsDir);
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_EQ(ratio, askedRatio());
    const QImage shown = sheetOnScreen(window, 5);
    const QSize device(int(std::ceil(440 * ratio)), int(std::ceil(300 * ratio)));
    ASSERT_LE(std::abs(shown.width() - device.width()), 1);
    ASSERT_LE(std::abs(shown.height() - device.height()), 1);
    // Type and rules are sharp: within 2 × 2 blocks the pixels differ where there is ink.
    EXPECT_GT(offTheBlocks(shown), 1.5);
    // It is the sheet at twice the resolution brought to the screen's, not the plain sheet
    // enlarged to it: as sharp as the one drawn at the screen's ratio, sharper than the other.
    const double sharp = sharpness(sheetTopAt(SheetsDir + "matematic5@2x.jpg", shown.size()));
    const double plain = sharpness(sheetTopAt(SheetsDir + "matematic5.jpg", shown.size()));
    ASSERT_GT(sharp, plain);
    EXPECT_NEAR(sharpness(shown), sharp, 0.25 * (sharp - plain)) << "plain: " << plain;

    if (ratio == 2) {
        // At 2 the sheet at twice the resolution is on the screen pixel for pixel.
        TPicture file;
        file.LoadFromFile(SheetsDir + "matematic5@2x.jpg");
        const QImage expected = file.Graphic().copy(0, 0, 880, 600);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_LE(largestGreyDifference(shown, expected), 2);
    }
}

// Without the sheet at twice the resolution the plain one is shown, enlarged: the same sheet, and
// no error.
TEST_F(HighDensity, WithoutTheDoubleThePlainSheetIsShown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(SheetsDir + "matematic5.jpg", folder.filePath("matematic5.jpg")));
    TForm1 window(nullptr, folder.path() + "/");
    window.phormuls_page()->Button_img5Click();
    const QImage &graphic =
        window.phormuls_page()->findChild<TImage *>("Image_Formuls")->Picture()->Graphic();
    EXPECT_EQ(graphic.size(), QSize(440, 359));
    EXPECT_EQ(graphic.devicePixelRatio(), 1.0);
}

TEST_F(HighDensity, TheIconsAreThoseDrawnAtTwiceTheResolution)
{
    const QImage twice(QStringLiteral(":/mirvane/mirvane@2x.xpm"));
    ASSERT_EQ(twice.size(), QSize(64, 64));
    TForm1 window;
    const QImage windowIcon = window.windowIcon().pixmap(QSize(32, 32), 2.0).toImage();
    EXPECT_EQ(windowIcon.convertToFormat(QImage::Format_RGB32), twice.convertToFormat(QImage::Format_RGB32));

    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
    const QPixmap icon = box.findChild<QLabel *>("ProgramIcon")->pixmap();
    EXPECT_EQ(icon.devicePixelRatio(), box.devicePixelRatioF());
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(32, 32));
    if (askedRatio() == 2) {
        EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_RGB32),
                  twice.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WidgetEnvironment environment(argc, argv);
    return RUN_ALL_TESTS();
}
