// Whole pictures as a teacher's tools save them, shown by the page "Формулы": stray bytes before
// a marker, a large photo, the largest picture accepted, CMYK and YCCK. Each decodes to the
// pixels Qt's own reader gives for the same file. Damage that loses picture data beside them is
// still refused.

#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/picture.h"
#include "tests/support/crafted_jpegs.h"
#include "tests/support/test_pictures.h"
#include "tests/support/channel_difference.h"
#include "tests/support/modal_boxes.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The decoder's warnings, as Qt's reader passes them on.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

// The same bytes read by Qt's own JPEG reader, and what the decoder warned of meanwhile. Its
// allocation limit is set to 256 MiB, the default of Qt 6.5 and later (6.4 had 128 MiB).
QImage readByQt(const QByteArray &bytes, QStringList &warned)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAllocationLimit(256);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    const QImage image = reader.read();
    qInstallMessageHandler(previous);
    warned = warnings;
    return image.convertToFormat(QImage::Format_RGB32);
}

class WholePicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.SetFormulaFolder(m_dir.path() + "/");
        m_page.show();
    }
    QString file(int number) const { return m_dir.filePath(QString("matematic%1.jpg").arg(number)); }
    void click(int number)
    {
        QTest::mouseClick(m_page.findChild<QToolButton *>(QString("Button_img%1").arg(number)),
                          Qt::LeftButton);
    }
    const QImage &shown() { return m_page.findChild<TImage *>("Image_Formuls")->Picture()->Graphic(); }
    QString nameBox() { return m_page.findChild<QLabel *>("StaticText_img_name")->text(); }

    // Shows `bytes` as sheet 2 and checks that it is on show with its name, as Qt decodes it:
    // exactly, or within `tolerance` levels of each channel where Qt's own rounding has changed
    // between its releases (its CMYK conversion: Debian 13's Qt 6.8 and Debian 12's 6.4 differ by
    // one level in places).
    void expectShown(const QByteArray &bytes, QSize size, int tolerance = 0)
    {
        WriteBytes(file(2), bytes);
        m_closer.clear();
        click(2);
        EXPECT_TRUE(m_closer.boxes().empty())
            << (m_closer.boxes().empty() ? "" : m_closer.boxes().front().text.toStdString());
        EXPECT_EQ(shown().size(), size);
        EXPECT_EQ(nameBox(), "img name: matematic2.jpg");
        QStringList warned;
        const QImage byQt = readByQt(bytes, warned);
        ASSERT_EQ(shown().size(), byQt.size());
        EXPECT_LE(LargestChannelDifference(shown(), byQt), tolerance)
            << "other pixels than Qt's reader gives: " << byQt.width() << " × " << byQt.height();
    }

    QTemporaryDir m_dir;
    FormulaSheetPage m_page;
    ModalBoxCloser m_closer;
};

TEST_F(WholePicturesTest, StrayBytesBeforeAMarkerLoseNoPictureData)
{
    const QByteArray jpeg = MakeJpeg(QSize(120, 80));
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zeros before the end marker", WithStrayBytesBeforeEnd(jpeg, QByteArray(7, '\0'))},
        {"text before the end marker", WithStrayBytesBeforeEnd(jpeg, "saved by a tool")},
        {"an FF 00 pair before the end marker",
         WithStrayBytesBeforeEnd(jpeg, QByteArray::fromHex("000000000000000012FF0034"))},
        {"zeros between two header segments", WithStrayBytesAfterFirstSegment(jpeg, QByteArray(5, '\0'))},
        {"an FF 00 pair between two header segments",
         WithStrayBytesAfterFirstSegment(jpeg, QByteArray::fromHex("FF00"))},
        {"both", WithStrayBytesBeforeEnd(WithStrayBytesAfterFirstSegment(jpeg, "ab"), "cd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is what the issue is about: the decoder warns of it, and of nothing else.
        QStringList warned;
        readByQt(c.bytes, warned);
        ASSERT_FALSE(warned.isEmpty());
        for (const QString &warning : warned)
            EXPECT_TRUE(warning.contains("extraneous bytes before marker")) << warning.toStdString();
        expectShown(c.bytes, QSize(120, 80));
    }
}

TEST_F(WholePicturesTest, CmykAndYcckPicturesAreShownInRgbAsQtConvertsThem)
{
    // Stored inverted: no cyan, full magenta, no yellow, no black: magenta.
    const unsigned char magenta[4] = {255, 0, 255, 255};
    // Half the black over cyan ink: a dark cyan.
    const unsigned char darkCyan[4] = {0, 255, 255, 128};
    struct Case {
        const char *what;
        const unsigned char (&ink)[4];
        bool ycck;
        QColor colour;
    };
    const Case cases[] = {
        {"CMYK magenta", magenta, false, QColor(255, 0, 255)},
        {"YCCK magenta", magenta, true, QColor(255, 0, 255)},
        {"CMYK dark cyan", darkCyan, false, QColor(0, 128, 128)},
        {"YCCK dark cyan", darkCyan, true, QColor(0, 128, 128)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = MakeCmykJpeg(QSize(48, 32), c.ink, c.ycck);
        expectShown(bytes, QSize(48, 32), 1);
        const QColor pixel = shown().pixelColor(20, 10);
        EXPECT_NEAR(pixel.red(), c.colour.red(), 4);
        EXPECT_NEAR(pixel.green(), c.colour.green(), 4);
        EXPECT_NEAR(pixel.blue(), c.colour.blue(), 4);
    }
}

// An 18-megapixel photo, and the largest picture Qt's default allocation limit (256 MiB since
// Qt 6.5) lets through: 8192 × 8192 pixels at 4 bytes.
TEST_F(WholePicturesTest, AnEighteenMegapixelPhotoAndThe256MebibytePictureAreShown)
{
    for (const QSize size : {QSize(5184, 3456), QSize(8192, 8192)}) {
        SCOPED_TRACE(size.width());
        expectShown(MakeJpeg(size), size);
    }
}

// Beside the stray bytes, damage that loses picture data gives the error box and keeps the
// picture shown before.
TEST_F(WholePicturesTest, DamageThatLosesPictureDataIsStillRefused)
{
    WriteBytes(file(3), MakeJpeg(QSize(103, 50)));
    click(3);
    ASSERT_EQ(shown().size(), QSize(103, 50));
    const QByteArray jpeg = MakeJpeg(QSize(400, 300));
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"a bad Huffman code in the scan", WithBadHuffmanCode(jpeg), "неполны или искажены"},
        {"stray bytes before the end marker of a scan cut short",
         WithStrayBytesBeforeEnd(CutInHalfWithEndMarker(jpeg), QByteArray(9, '\0')), "неполны или искажены"},
        {"a header segment longer than the file", jpeg.left(20) + QByteArray::fromHex("FFDBFFFF0000"),
         "обрывается"},
        {"the end marker missing after stray bytes", jpeg.left(jpeg.size() - 2) + QByteArray(6, '\0'),
         "обрывается"},
        {"a frame one pixel wider than the limit", WithFrameSize(jpeg, 8193, 8192), "8193 × 8192 точек"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file(4), c.bytes);
        m_closer.clear();
        click(4);
        ASSERT_EQ(m_closer.boxes().size(), 1u);
        EXPECT_EQ(m_closer.boxes().front().icon, int(QMessageBox::Critical));
        EXPECT_TRUE(m_closer.boxes().front().text.contains(c.reason))
            << m_closer.boxes().front().text.toStdString();
        EXPECT_EQ(shown().size(), QSize(103, 50));
        EXPECT_EQ(nameBox(), "img name: matematic3.jpg");
    }
}

}  // namespace
