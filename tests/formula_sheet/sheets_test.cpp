// The fifteen rendered formula sheets and the start picture: baseline colour JPEGs of the sizes
// the page is laid out for, decodable, with ink on them and nothing under the file-name box.

#include "platform/picture.h"
#include "tests/formula_sheet/test_pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString SheetsDir = QStringLiteral(MIRVANE_SHEETS_DIR);

struct Expected {
    QString file;
    QSize size;
};

std::vector<Expected> pictures()
{
    std::vector<Expected> all;
    for (int n = 1; n <= 15; ++n)
        all.push_back({QDir(SheetsDir).filePath(QString("matematic%1.jpg").arg(n)), QSize(440, 359)});
    all.push_back({QStringLiteral(":/mirvane/formula_start.jpg"), QSize(442, 300)});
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
        for (int y = 40; y < 298; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(ink, 500);
        // From row 300 down the page's file-name box lies over the picture: nothing drawn there.
        for (int y = 300; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_GT(qGray(image.pixel(x, y)), 235) << x << "," << y;
    }
}

TEST(FormulaSheets, EachSheetIsItsOwnPicture)
{
    std::vector<QByteArray> seen;
    for (int n = 1; n <= 15; ++n) {
        const QByteArray bytes =
            ReadBytes(QDir(SheetsDir).filePath(QString("matematic%1.jpg").arg(n)));
        for (const QByteArray &other : seen)
            EXPECT_NE(bytes, other) << n;
        seen.push_back(bytes);
    }
}

}  // namespace
