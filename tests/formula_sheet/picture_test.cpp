// TPicture::LoadFromFile: what loads, what is refused with which error, and that a refused file
// leaves the picture as it was.

#include "platform/picture.h"
#include "tests/formula_sheet/test_pictures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test builds small JPEG or damaged files in a temporary folder, loads them into a TPicture
// and checks the outcome. A good load must give the expected size and fire OnChange once. A
// refused one must throw the right error type, name the file and the reason in its message, and
// leave both the size and the change count alone. The resource test bypasses the folder, and the
// last test goes on to paint a TImage and read back its pixels.
class PictureTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        WriteBytes(path(name), bytes);
        return path(name);
    }
    // A picture already on show, to see that a failed load keeps it.
    TPicture shown() const
    {
        TPicture picture;
        // Loaded before the caller sets OnChange, so this load is never counted. No refused file
        // declares 21 × 13, so finding that size later means the old picture survived.
        picture.LoadFromFile(write("shown.jpg", MakeJpeg(QSize(21, 13))));
        return picture;
    }

    // Removed with its contents when the fixture is destroyed; gtest builds a new fixture for each
    // test, so no test sees another's files.
    QTemporaryDir m_dir;
};

TEST_F(PictureTest, LoadsWholeJpegFilesAndTellsOfTheChange)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize size;
    };
    // The sizes all differ, so a picture left from another case could not pass. The rows also fix
    // that the ending may be upper case or .jpeg, and that bytes after the end marker do no harm.
    const Case cases[] = {
        {"baseline.jpg", MakeJpeg(QSize(64, 48)), QSize(64, 48)},
        {"progressive.jpg", MakeJpeg(QSize(33, 17), Qt::red, true), QSize(33, 17)},
        {"upper.JPG", MakeJpeg(QSize(5, 7)), QSize(5, 7)},
        {"long.jpeg", MakeJpeg(QSize(9, 3)), QSize(9, 3)},
        {"trailing.jpg", MakeJpeg(QSize(12, 12)) + QByteArray("garbage after the end"), QSize(12, 12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        int changes = 0;
        picture.OnChange = [&] { ++changes; };
        picture.LoadFromFile(write(c.name, c.bytes));
        EXPECT_EQ(picture.Graphic().size(), c.size);
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(PictureTest, ResourcePicturesLoadLikeFiles)
{
    TPicture picture;
    picture.LoadFromFile(QStringLiteral(":/mirvane/formula_start.jpg"));
    EXPECT_EQ(picture.Graphic().size(), QSize(442, 300));
}

TEST_F(PictureTest, RefusedFilesRaiseTheirErrorAndKeepThePicture)
{
    const QByteArray jpeg = MakeJpeg(QSize(80, 60));
    const QByteArray png = MakePng(QSize(8, 8));
    // The folder carries a .jpg ending so that its name alone gives no ground for refusal.
    QDir(m_dir.path()).mkdir("folder.jpg");
    struct Case {
        const char *what;
        QString file;
        bool openError;      // EFOpenError, else EInvalidGraphic
        const char *reason;  // part of the message
    };
    // All files are written while this array is initialised, before the first load. The cuts are
    // exact: left(3) keeps FF D8 FF, size() - 2 drops the end marker FF D9, and size() - 1 leaves
    // its lone FF. In FFD8FFE00001FFD9 the segment length is 1, though a length counts its own two
    // bytes and so is at least 2. 4097 × 4096 at 4 bytes is 16384 bytes over 64 MiB, while 65535 ×
    // 65535 needs about 17 GB, more than 32 bits can count.
    const Case cases[] = {
        {"missing file", path("absent.jpg"), true, "файл не найден"},
        {"missing folder", path("no/such/folder/matematic1.jpg"), true, "файл не найден"},
        {"a folder", path("folder.jpg"), true, "это папка"},
        {"unknown ending", write("picture.png", png), false, "известен только JPEG"},
        {"no ending", write("picture", jpeg), false, "известен только JPEG"},
        {"PNG named .jpg", write("png.jpg", png), false, "не является рисунком JPEG"},
        {"empty file", write("empty.jpg", QByteArray()), false, "не является рисунком JPEG"},
        {"text", write("text.jpg", QByteArray("not a picture at all")), false,
         "не является рисунком JPEG"},
        {"only the signature", write("soi.jpg", jpeg.left(3)), false, "обрывается"},
        {"header only", write("header.jpg", jpeg.left(200)), false, "обрывается"},
        {"cut in the scan", write("half.jpg", jpeg.left(jpeg.size() / 2)), false, "обрывается"},
        {"end marker missing", write("noend.jpg", jpeg.left(jpeg.size() - 2)), false, "обрывается"},
        {"end marker cut", write("cutend.jpg", jpeg.left(jpeg.size() - 1)), false, "обрывается"},
        {"no frame before the end", write("bare.jpg", QByteArray::fromHex("FFD8FFD9")), false,
         "нарушена структура"},
        {"segment too short", write("short.jpg", QByteArray::fromHex("FFD8FFE00001FFD9")), false,
         "нарушена структура"},
        {"too large to decode", write("huge.jpg", WithFrameSize(jpeg, 4097, 4096)), false,
         "4097 × 4096 точек"},
        {"far too large", write("giant.jpg", WithFrameSize(jpeg, 65535, 65535)), false,
         "слишком велик"},
        {"no size", write("nosize.jpg", WithFrameSize(jpeg, 0, 0)), false, "нет размеров"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPicture picture = shown();
        int changes = 0;
        picture.OnChange = [&] { ++changes; };
        std::string message;
        // If nothing is thrown both flags stay false and one of the two checks below fails; an
        // exception of another type leaves the loop and fails the test.
        bool openError = false;
        bool invalidGraphic = false;
        try {
            picture.LoadFromFile(c.file);
        } catch (const EFOpenError &error) {
            openError = true;
            message = error.Message();
        } catch (const EInvalidGraphic &error) {
            invalidGraphic = true;
            message = error.Message();
        }
        EXPECT_EQ(openError, c.openError) << message;
        EXPECT_EQ(invalidGraphic, !c.openError) << message;
        EXPECT_NE(message.find(QDir::toNativeSeparators(c.file).toStdString()), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(picture.Graphic().size(), QSize(21, 13));
        EXPECT_EQ(changes, 0);
    }
}

// The limit is on the decoded picture, 4 bytes a pixel: 4096 × 4096 needs exactly 64 MiB.
TEST_F(PictureTest, APictureOfExactlySixtyFourMebibytesIsDecoded)
{
    TPicture picture;
    picture.LoadFromFile(write("limit.jpg", WithFrameSize(MakeJpeg(QSize(16, 16)), 4096, 4096)));
    EXPECT_EQ(picture.Graphic().size(), QSize(4096, 4096));
}

TEST_F(PictureTest, TheImageControlShowsItsPictureAtItsOwnSizeFromTheCorner)
{
    TImage image;
    image.resize(50, 40);
    image.Picture()->LoadFromFile(write("red.jpg", MakeJpeg(QSize(30, 20), QColor(200, 0, 0))));
    QPixmap shot(image.size());
    shot.fill(QColor(0, 0, 255));
    // DrawChildren without DrawWindowBackground keeps the blue fill wherever the control paints
    // nothing; the default flags would cover it.
    image.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage grabbed = shot.toImage();
    // JPEG is lossy, so red is tested against a threshold, not for exactly 200. A 30 × 20 picture
    // centred in 50 × 40 would start at (10, 10) and leave this point blue.
    EXPECT_GT(grabbed.pixelColor(2, 15).red(), 150);    // inside the picture
    EXPECT_GT(grabbed.pixelColor(28, 18).red(), 150);
    // Right of column 29, and in the next check below row 19: a picture stretched to the control
    // would be red at both points.
    EXPECT_EQ(grabbed.pixelColor(35, 10), QColor(0, 0, 255));  // beyond it: not drawn over
    EXPECT_EQ(grabbed.pixelColor(10, 30), QColor(0, 0, 255));
}

}  // namespace
