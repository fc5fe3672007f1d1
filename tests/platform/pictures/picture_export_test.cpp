// WritePicture: a picture written whole or not at all.

#include "platform/numbers/errors.h"
#include "platform/pictures/picture_export.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage testPicture()
{
    QImage picture(37, 21, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 12, 200 - x - y));
    return picture;
}

QStringList entries(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(WritePicture, WritesThePictureAndReplacesAnOldFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file, longer than nothing");
    old.close();
    WritePicture(testPicture(), file, TPictureFormat::Png);
    EXPECT_EQ(QImage(file, "png").convertToFormat(QImage::Format_ARGB32), testPicture());
    EXPECT_EQ(entries(folder), QStringList{"picture.png"});
}

// The picture is written completely before it takes the target's place; when that fails, the
// partial file goes and whatever stood there stays.
TEST(WritePicture, AFailureLeavesNothingHalfWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.png"));  // a folder where the file should go
    ASSERT_TRUE(QFile(folder.filePath("notes")).open(QIODevice::WriteOnly));
    const struct {
        const char *name;
        const char *reason;
    } failing[] = {
        {"taken.png", ": это папка, а не файл"},     // a folder is not replaced
        {"notes/picture.png", ": такой папки нет"},  // cannot be begun
        {"missing/picture.png", ": такой папки нет"},
    };
    for (const auto &f : failing) {
        SCOPED_TRACE(f.name);
        const QString file = folder.filePath(f.name);
        try {
            WritePicture(testPicture(), file, TPictureFormat::Png);
            ADD_FAILURE() << "written";
        } catch (const Exception &error) {
            const std::string start = "Рисунок не сохранён в «" + file.toStdString() + "»";
            EXPECT_EQ(error.Message().substr(0, start.size()), start);
            if (*f.reason) {
                EXPECT_EQ(error.Message(), start + f.reason);
            }
        }
        EXPECT_EQ(entries(folder), QStringList({"notes", "taken.png"}));
        EXPECT_TRUE(QFileInfo(folder.filePath("taken.png")).isDir());
    }
}

}  // namespace
