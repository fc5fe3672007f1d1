// The fifteen rendered formula sheets and the start picture, each also at twice the resolution:
// baseline colour JPEGs of the sizes the page is laid out for (twice them each way), decodable,
// with ink on them and nothing under the file-name box.

#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString SheetsDir = QStringLiteral(MIRVANE_SHEETS_DIR);

struct Expected {
    QString file;
    QSize size;
    int scale;
};

std::vector<Expected> pictures()
{
    std::vector<Expected> all;
    for (const int scale : {1, 2}) {
        const QString mark = scale == 2 ? QStringLiteral("@2x") : QString();
        for (int n = 1; n <= 15; ++n)
            all.push_back({QDir(SheetsDir).filePath(QString("matematic%1%2.jpg").arg(n).arg(mark)),
                           QSize(440, 359) * scale, scale});
        all.push_back({":/mirvane/formula_start" + mark + ".jpg", QSize(442, 300) * scale, scale});
    }
    return all;
}

TEST(FormulaSheets, AreBaselineColourJpegsOfTheirSize)
{
    for (const Expected &e : pictures()) {
        SCOPED_TRACE(e.file.toStdString());
        const QByteArray bytes = ReadBytes(e.file);
        ASSERT_FALSE(bytes.isEmpty());
        const JpegFrame frame = FindFrame(bytes);
        ASSERT_TRUE(frame.found);
        EXPECT_EQ(frame.marker, 0xC0) << "baseline";
        EXPECT_EQ(frame.precision, 8);
        EXPECT_EQ(frame.components, 3);
        EXPECT_EQ(QSize(frame.width, frame.height), e.size);
    }
}

TEST(FormulaSheets, DecodeWithInkAboveTheNameBoxAndPaperBelow)
{
    for (const Expected &e : pictures()) {
        SCOPED_TRACE(e.file.toStdString());
        TPicture picture;
        picture.LoadFromFile(e.file);
        const QImage &image = picture.Graphic();
        ASSERT_EQ(image.size(), e.size);
        // Dark text in the content area, below the heading band.
        int ink = 0;
        for (int y = 40 * e.scale; y < 298 * e.scale; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(ink, 500 * e.scale * e.scale);
        // From row 300 down the page's file-name box lies over the picture: nothing drawn there.
        for (int y = 300 * e.scale; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_GT(qGray(image.pixel(x, y)), 235) << x << "," << y;
    }
}

// The picture at twice the resolution is the same sheet, laid out the same: halved by averaging
// each 2 × 2 block it comes close to the plain picture. And it is drawn at its resolution, not
// enlarged: it is far from its own 2 × 2 block resample.
TEST(FormulaSheets, TheSheetAtTwiceTheResolutionIsTheSameSheetDrawnFiner)
{
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        TPicture plain;
        TPicture sharp;
        plain.LoadFromFile(QDir(SheetsDir).filePath(QString("matematic%1.jpg").arg(n)));
        sharp.LoadFromFile(QDir(SheetsDir).filePath(QString("matematic%1@2x.jpg").arg(n)));
        const QImage &a = plain.Graphic();
        const QImage &b = sharp.Graphic();
        ASSERT_EQ(b.size(), 2 * a.size());
        double halvedOff = 0;
        double blocksOff = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const int g[4] = {qGray(b.pixel(2 * x, 2 * y)), qGray(b.pixel(2 * x + 1, 2 * y)),
                                  qGray(b.pixel(2 * x, 2 * y + 1)), qGray(b.pixel(2 * x + 1, 2 * y + 1))};
                const double mean = (g[0] + g[1] + g[2] + g[3]) / 4.0;
                halvedOff += std::abs(mean - qGray(a.pixel(x, y)));
                for (const int v : g)
                    blocksOff += std::abs(v - mean);
            }
        }
        const double pixels = double(a.width()) * a.height();
        // Mean grey difference per pixel, of 255: the layout is the same where the ink is.
        EXPECT_LT(halvedOff / pixels, 6.0);
        // Within its 2 × 2 blocks the picture varies where there is ink: a picture enlarged
        // from the plain one would give 0.
        EXPECT_GT(blocksOff / (4 * pixels), 1.5);
    }
}

TEST(FormulaSheets, EachSheetIsItsOwnPicture)
{
    std::vector<QByteArray> seen;
    for (int n = 1; n <= 15; ++n) {
        const QByteArray bytes = ReadBytes(QDir(SheetsDir).filePath(QString("matematic%1.jpg").arg(n)));
        for (const QByteArray &other : seen)
            EXPECT_NE(bytes, other) << n;
        seen.push_back(bytes);
    }
}

}  // namespace
