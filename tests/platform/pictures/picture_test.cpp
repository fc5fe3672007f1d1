// TPicture::LoadFromFile: what loads, what is refused with which error, and that a refused file
// leaves the picture as it was.

#include "platform/pictures/jpeg_decode.h"
#include "platform/pictures/picture.h"
#include "tests/support/crafted_jpegs.h"
#include "tests/support/test_pictures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

#include <grp.h>
#include <unistd.h>

namespace {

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
        picture.LoadFromFile(write("shown.jpg", MakeJpeg(QSize(21, 13))));
        return picture;
    }

    QTemporaryDir m_dir;
};

TEST_F(PictureTest, LoadsWholeJpegFilesAndTellsOfTheChange)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"baseline.jpg", MakeJpeg(QSize(64, 48)), QSize(64, 48)},
        {"progressive.jpg", MakeJpeg(QSize(33, 17), Qt::red, true), QSize(33, 17)},
        {"upper.JPG", MakeJpeg(QSize(5, 7)), QSize(5, 7)},
        {"long.jpeg", MakeJpeg(QSize(9, 3)), QSize(9, 3)},
        {"trailing.jpg", MakeJpeg(QSize(12, 12)) + QByteArray("garbage after the end"), QSize(12, 12)},
        {"most_scans.jpg", ProgressiveWithRepeatedScans(jpeg::MaxScans - 1, 64), QSize(64, 64)},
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

// The colours are the decoder's, not a fill: a mid-grey stream gives mid grey, a red one red.
TEST_F(PictureTest, DecodedPixelsAreThoseOfTheStream)
{
    TPicture picture;
    picture.LoadFromFile(write("grey.jpg", ProgressiveWithRepeatedScans(3, 16)));
    EXPECT_EQ(picture.Graphic().pixel(5, 9), qRgb(128, 128, 128));
    picture.LoadFromFile(write("red.jpg", MakeJpeg(QSize(16, 16), QColor(220, 0, 0))));
    const QColor red = picture.Graphic().pixelColor(9, 2);
    EXPECT_NEAR(red.red(), 220, 6);
    EXPECT_LT(red.green() + red.blue(), 12);
    EXPECT_EQ(qAlpha(picture.Graphic().pixel(9, 2)), 255);
}

TEST_F(PictureTest, ASymbolicLinkToAPictureLoadsThePicture)
{
    const QString target = write("target.jpg", MakeJpeg(QSize(31, 7)));
    MakeSymlink(target, path("link.jpg"));
    MakeSymlink(path("link.jpg"), path("link_to_link.jpg"));
    for (const char *name : {"link.jpg", "link_to_link.jpg"}) {
        SCOPED_TRACE(name);
        TPicture picture;
        picture.LoadFromFile(path(name));
        EXPECT_EQ(picture.Graphic().size(), QSize(31, 7));
    }
}

TEST_F(PictureTest, ResourcePicturesLoadLikeFiles)
{
    TPicture picture;
    picture.LoadFromFile(QStringLiteral(":/mirvane/formula_start.jpg"));
    EXPECT_EQ(picture.Graphic().size(), QSize(442, 300));
}

// A small picture whose frame says it is arithmetic-coded, with `bytes` of zeros in its scan: as
// much data as the slowest coding decodes at some ten megabytes a second.
QByteArray arithmeticWithData(int bytes)
{
    QByteArray jpeg = MakeJpeg(QSize(64, 64));
    jpeg[FindFrame(jpeg).offset + 1] = char(0xC9);
    return WithStrayBytesBeforeEnd(jpeg, QByteArray(bytes, '\0'));
}

TEST_F(PictureTest, RefusedFilesRaiseTheirErrorAndKeepThePicture)
{
    const QByteArray jpeg = MakeJpeg(QSize(80, 60));
    const QByteArray png = MakePng(QSize(8, 8));
    QDir(m_dir.path()).mkdir("folder.jpg");
    MakeFifo(path("fifo.jpg"));
    MakeSocket(path("socket.jpg"));
    MakeSymlink("/dev/null", path("null.jpg"));
    MakeSymlink("/dev/zero", path("zero.jpg"));
    MakeSymlink(path("folder.jpg"), path("folder_link.jpg"));
    MakeSymlink(path("absent.jpg"), path("dangling.jpg"));
    MakeSymlink(path("loop.jpg"), path("loop.jpg"));
    struct Case {
        const char *what;
        QString file;
        bool openError;      // EFOpenError, else EInvalidGraphic
        const char *reason;  // part of the message
    };
    const Case cases[] = {
        {"missing file", path("absent.jpg"), true, "файл не найден"},
        {"missing folder", path("no/such/folder/matematic1.jpg"), true, "файл не найден"},
        {"a folder", path("folder.jpg"), true, "это папка"},
        {"a link to a folder", path("folder_link.jpg"), true, "это папка"},
        {"a FIFO", path("fifo.jpg"), true, "это канал"},
        {"a socket", path("socket.jpg"), true, "это сокет"},
        {"a link to the empty device", path("null.jpg"), true, "это устройство"},
        {"a link to an endless device", path("zero.jpg"), true, "это устройство"},
        {"a dangling link", path("dangling.jpg"), true, "файл не найден"},
        {"a link to itself", path("loop.jpg"), true, "символических ссылок"},
        {"unknown ending", write("picture.png", png), false, "известен только JPEG"},
        {"no ending", write("picture", jpeg), false, "известен только JPEG"},
        {"PNG named .jpg", write("png.jpg", png), false, "не является рисунком JPEG"},
        {"empty file", write("empty.jpg", QByteArray()), false, "не является рисунком JPEG"},
        {"text", write("text.jpg", QByteArray("not a picture at all")), false, "не является рисунком JPEG"},
        {"only the signature", write("soi.jpg", jpeg.left(3)), false, "обрывается"},
        {"header only", write("header.jpg", jpeg.left(200)), false, "обрывается"},
        {"cut in the scan", write("half.jpg", jpeg.left(jpeg.size() / 2)), false, "обрывается"},
        {"end marker missing", write("noend.jpg", jpeg.left(jpeg.size() - 2)), false, "обрывается"},
        {"end marker cut", write("cutend.jpg", jpeg.left(jpeg.size() - 1)), false, "обрывается"},
        {"no frame before the end", write("bare.jpg", QByteArray::fromHex("FFD8FFD9")), false,
         "нарушена структура"},
        {"segment too short", write("short.jpg", QByteArray::fromHex("FFD8FFE00001FFD9")), false,
         "нарушена структура"},
        {"too large to decode", write("huge.jpg", WithFrameSize(jpeg, 8193, 8192)), false,
         "8193 × 8192 точек"},
        {"far too large", write("giant.jpg", WithFrameSize(jpeg, 65535, 65535)), false, "слишком велик"},
        {"no size", write("nosize.jpg", WithFrameSize(jpeg, 0, 0)), false, "нет размеров"},
        {"cut in half, end marker put back",
         write("halfend.jpg", CutInHalfWithEndMarker(MakeJpeg(QSize(400, 300)))), false,
         "неполны или искажены"},
        {"frame larger than the data",
         write("patched.jpg", WithFrameSize(MakeJpeg(QSize(64, 64)), 1000, 1000)), false,
         "неполны или искажены"},
        {"progressive, later scans repeated",
         write("scans.jpg", ProgressiveWithRepeatedScans(jpeg::MaxScans, 64)), false, "сканов"},
        {"progressive bomb", write("bomb.jpg", ProgressiveWithRepeatedScans(5000)), false, "сканов"},
        {"more arithmetic-coded data than decodes in time", write("slow.jpg", arithmeticWithData(20 << 20)),
         false, "слишком долго, около 2,1 с"},
    };
    // On a screen of twice the density each refused file has a sound picture at twice the
    // resolution beside it: the file's own error still stands.
    for (const Case &c : cases) {
        QFile beside(DoubleResolutionName(c.file));
        if (beside.open(QIODevice::WriteOnly))
            beside.write(MakeJpeg(QSize(160, 120)));
    }
    for (const qreal ratio : {1.0, 2.0})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(ratio);
            TPicture picture = shown();
            int changes = 0;
            picture.OnChange = [&] { ++changes; };
            std::string message;
            bool openError = false;
            bool invalidGraphic = false;
            try {
                if (ratio == 1)
                    picture.LoadFromFile(c.file);
                else
                    picture.LoadFromFile(c.file, ratio);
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
            // No message mixes in the system's English wording: apart from the file's name and the
            // format's name, it is Russian.
            QString text = QString::fromStdString(message).remove(QDir::toNativeSeparators(c.file));
            text.remove(QRegularExpression("JPEG|\\.jpe?g"));
            EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]{2}"))) << message;
        }
}

TEST(DoubleResolutionName, PutsTheMarkBeforeTheEnding)
{
    const std::pair<const char *, const char *> names[] = {
        {"/opt/Mirvane/image/matematic12.jpg", "/opt/Mirvane/image/matematic12@2x.jpg"},
        {"upper.JPG", "upper@2x.JPG"},
        {":/mirvane/formula_start.jpg", ":/mirvane/formula_start@2x.jpg"},
        {"/a.folder/picture", "/a.folder/picture@2x"},
        {"/a/.jpg", "/a/.jpg@2x"},
        {"/a/two.dots.jpeg", "/a/two.dots@2x.jpeg"},
    };
    for (const auto &[name, doubled] : names)
        EXPECT_EQ(DoubleResolutionName(QString::fromUtf8(name)), QString::fromUtf8(doubled)) << name;
}

// Above a ratio of 1 the picture at twice the resolution beside the file is shown when it is a
// sound JPEG of exactly twice the size; anything else beside it leaves the file's own picture.
// Each stream goes through the decoder at most once: the file is decoded whole, or only checked
// when the sharper picture is shown; a picture beside it of the wrong size is refused from its
// header without being decoded.
TEST_F(PictureTest, AtAHigherRatioASoundPictureOfTwiceTheSizeBesideIsShown)
{
    const QColor plain(40, 90, 160);
    const QColor sharp(220, 30, 30);
    const QByteArray twice = MakeJpeg(QSize(160, 120), sharp);
    struct Case {
        const char *what;
        std::function<void(const QString &)> makeDouble;  // makes the file beside, or nothing
        qreal ratio;
        bool sharpShown;
        std::uint64_t decoderRuns;
    };
    auto bytes = [](QByteArray content) {
        return [content](const QString &name) { WriteBytes(name, content); };
    };
    const Case cases[] = {
        {"ratio 2", bytes(twice), 2, true, 2},
        {"ratio 1.5", bytes(twice), 1.5, true, 2},
        {"ratio 3", bytes(twice), 3, true, 2},
        {"ratio 1", bytes(twice), 1, false, 1},
        {"none beside", [](const QString &) {}, 2, false, 1},
        {"one pixel too wide", bytes(MakeJpeg(QSize(161, 120), sharp)), 2, false, 1},
        {"the same size", bytes(MakeJpeg(QSize(80, 60), sharp)), 2, false, 1},
        {"the largest picture, far too large", bytes(MakeJpeg(QSize(8192, 8192), sharp)), 2, false, 1},
        {"cut short", bytes(twice.left(twice.size() / 2)), 2, false, 1},
        // Only decoding finds this one out; then the file is decoded as if there were none.
        {"cut, end marker put back", bytes(CutInHalfWithEndMarker(MakeJpeg(QSize(160, 120), sharp))), 2,
         false, 2},
        {"a PNG", bytes(MakePng(QSize(160, 120), sharp)), 2, false, 1},
        {"a folder", [](const QString &name) { QDir().mkdir(name); }, 2, false, 1},
        {"a FIFO", [](const QString &name) { MakeFifo(name); }, 2, false, 1},
        {"a dangling link", [this](const QString &name) { MakeSymlink(path("gone.jpg"), name); }, 2, false,
         1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = write(QString("sheet%1.jpg").arg(++n), MakeJpeg(QSize(80, 60), plain));
        c.makeDouble(DoubleResolutionName(file));
        TPicture picture;
        int changes = 0;
        picture.OnChange = [&] { ++changes; };
        const std::uint64_t runsBefore = jpeg::DecoderRuns();
        picture.LoadFromFile(file, c.ratio);
        EXPECT_EQ(jpeg::DecoderRuns() - runsBefore, c.decoderRuns);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(picture.Size(), QSize(80, 60));
        EXPECT_EQ(picture.Width(), 80);
        EXPECT_EQ(picture.Graphic().size(), c.sharpShown ? QSize(160, 120) : QSize(80, 60));
        EXPECT_EQ(picture.Graphic().devicePixelRatio(), c.sharpShown ? 2.0 : 1.0);
        // Away from the white diagonal the test pictures carry.
        const QColor seen = picture.Graphic().pixelColor(40, 5);
        EXPECT_NEAR(seen.red(), (c.sharpShown ? sharp : plain).red(), 20);
    }
}

// With a sound picture at twice the resolution beside it a broken file is still refused (the
// errors are those of RefusedFilesRaiseTheirErrorAndKeepThePicture), and the file goes through
// the decoder at most once: not at all when its layout gives it away, else once after the sharper
// picture.
TEST_F(PictureTest, ABrokenFileBesideASharpOneGoesThroughTheDecoderAtMostOnce)
{
    const QByteArray sound = MakeJpeg(QSize(400, 300));
    const struct {
        const char *what;
        QByteArray bytes;
        std::uint64_t decoderRuns;
    } cases[] = {
        {"cut short", sound.left(sound.size() / 2), 0},
        {"cut, end marker put back", CutInHalfWithEndMarker(sound), 2},
        {"bad entropy code", WithBadHuffmanCode(sound), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = write("broken.jpg", c.bytes);
        WriteBytes(DoubleResolutionName(file), MakeJpeg(QSize(800, 600)));
        TPicture picture;
        const std::uint64_t runsBefore = jpeg::DecoderRuns();
        EXPECT_THROW(picture.LoadFromFile(file, 2), EInvalidGraphic);
        EXPECT_EQ(jpeg::DecoderRuns() - runsBefore, c.decoderRuns);
        EXPECT_TRUE(picture.Empty());
    }
}

// Each of the two may take most of the time one picture may, but not both together: then the
// sharper one is left undecoded and the file alone is decoded, once.
TEST_F(PictureTest, ASharpPictureThatWouldTakeTooLongWithTheFileIsLeftUndecoded)
{
    // Stray zeros after the last scan are read past, as the decoder reads past them, but weigh in
    // the estimate as data: about 0.1 s of progressive data and 1.5 s of arithmetic-coded data.
    const QString file = write("sheet.jpg", WithStrayBytesBeforeEnd(MakeJpeg(QSize(80, 60), Qt::red, true),
                                                                    QByteArray(4 << 20, '\0')));
    const QByteArray sharp = arithmeticWithData(15 << 20);
    WriteBytes(DoubleResolutionName(file), WithFrameSize(sharp, 160, 120));
    const jpeg::Header alone = jpeg::Inspect(ReadBytes(file), "");
    const jpeg::Header beside = jpeg::Inspect(ReadBytes(DoubleResolutionName(file)), "");
    ASSERT_LT(beside.decodeNanoseconds, jpeg::MaxDecodeNanoseconds);
    ASSERT_GT(alone.decodeNanoseconds + beside.decodeNanoseconds, jpeg::MaxDecodeNanoseconds);

    TPicture picture;
    const std::uint64_t runsBefore = jpeg::DecoderRuns();
    picture.LoadFromFile(file, 2);
    EXPECT_EQ(jpeg::DecoderRuns() - runsBefore, 1u);
    EXPECT_EQ(picture.Graphic().size(), QSize(80, 60));
    EXPECT_EQ(picture.Graphic().devicePixelRatio(), 1.0);
}

TEST_F(PictureTest, TheStartPictureHasItsDoubleBuiltIn)
{
    TPicture picture;
    picture.LoadFromFile(QStringLiteral(":/mirvane/formula_start.jpg"), 2);
    EXPECT_EQ(picture.Graphic().size(), QSize(884, 600));
    EXPECT_EQ(picture.Size(), QSize(442, 300));
}

// Root reads every file, so as root the load runs in a child process that has become "nobody".
TEST_F(PictureTest, AFileThatMayNotBeReadSaysSoInRussian)
{
    const QString file = write("locked.jpg", MakeJpeg(QSize(8, 8)));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                        | QFileDevice::ExeOther));
    const std::string expected = "Не удаётся открыть файл «" + QDir::toNativeSeparators(file).toStdString()
                                 + "»: нет доступа";
    const TPicture before = shown();
    const auto loadLocked = [&] {
        TPicture picture = before;
        try {
            picture.LoadFromFile(file);
        } catch (const EFOpenError &error) {
            return error.Message() == expected && picture.Graphic().size() == QSize(21, 13);
        }
        return false;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(loadLocked());
        return;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(nogroup, nogroup, nogroup) != 0
                || setresuid(nobody, nobody, nobody) != 0)
                std::_Exit(2);
            std::_Exit(loadLocked() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Large pictures decode whole: 4096 × 4096 (64 MiB at 4 bytes a pixel), also as the many-scan
// stream that stays under the scan limit.
TEST_F(PictureTest, APictureOfSixtyFourMebibytesIsDecoded)
{
    for (const auto &[name, bytes] :
         {std::pair{"limit.jpg", MakeJpeg(QSize(4096, 4096))},
          std::pair{"limit_scans.jpg", ProgressiveWithRepeatedScans(jpeg::MaxScans - 1)}}) {
        SCOPED_TRACE(name);
        TPicture picture;
        picture.LoadFromFile(write(name, bytes));
        EXPECT_EQ(picture.Graphic().size(), QSize(4096, 4096));
    }
}

TEST_F(PictureTest, TheImageControlShowsItsPictureAtItsOwnSizeFromTheCorner)
{
    TImage image;
    image.resize(50, 40);
    image.Picture()->LoadFromFile(write("red.jpg", MakeJpeg(QSize(30, 20), QColor(200, 0, 0))));
    QPixmap shot(image.size());
    shot.fill(QColor(0, 0, 255));
    image.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage grabbed = shot.toImage();
    EXPECT_GT(grabbed.pixelColor(2, 15).red(), 150);  // inside the picture
    EXPECT_GT(grabbed.pixelColor(28, 18).red(), 150);
    EXPECT_EQ(grabbed.pixelColor(35, 10), QColor(0, 0, 255));  // beyond it: not drawn over
    EXPECT_EQ(grabbed.pixelColor(10, 30), QColor(0, 0, 255));
}

}  // namespace
