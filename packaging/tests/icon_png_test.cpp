// The icon enlarger: every size the hicolor theme gets shows the committed picture with each of its
// pixels repeated, no colour mixed in, and a run that cannot succeed leaves no file behind.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the enlarger as a separate process and returns its exit code. A failed start, a crash or a
// run longer than a minute gives -1, which matches none of the codes expected below.
int runEnlarger(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(ICON_PNG), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Gathers the distinct colours, so two images of different sizes can be compared by palette alone.
QSet<QRgb> colours(const QImage &image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    return found;
}

class IconSizes : public ::testing::TestWithParam<int> {};

TEST_P(IconSizes, RepeatEveryPixelOfThePicture)
{
    const int size = GetParam();
    const QImage picture(QStringLiteral(ICON_PICTURE));
    // The mapping below has 32 written into it, so a picture of another size must stop the test
    // here.
    ASSERT_EQ(picture.size(), QSize(32, 32));
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("mirvane.png"));
    ASSERT_EQ(runEnlarger({QStringLiteral(ICON_PICTURE), png, QString::number(size)}), 0);

    const QImage icon(png, "PNG");
    ASSERT_EQ(icon.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division picks the source pixel. At size 48, columns 0 and 1 both show
            // picture column 0, column 2 shows column 1, and column 3 starts the next pair.
            ASSERT_EQ(icon.pixel(x, y), picture.pixel(x * 32 / size, y * 32 / size))
                << "at " << x << ", " << y;
        }
    }
    // No tested size is below 32, so each picture pixel is sampled at least once and no colour can
    // drop out.
    EXPECT_EQ(colours(icon), colours(picture));
    EXPECT_LE(colours(icon).size(), 16);
}

// Size 32 is the plain copy, and 48 is the one size that is not a whole multiple of the picture.
INSTANTIATE_TEST_SUITE_P(Theme, IconSizes, ::testing::Values(32, 48, 64, 128, 256));

TEST(IconEnlarger, RefusesWhatItCannotMakeAndLeavesNoFile)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("mirvane.png"));
    const QString picture = QStringLiteral(ICON_PICTURE);
    // Code 2 stands for unusable arguments, code 1 for a picture or an output file that fails
    // later.
    struct Case {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{picture, png, QStringLiteral("16")}, 1},  // smaller than the picture
        {{picture, png, QStringLiteral("0")}, 2},
        {{picture, png, QStringLiteral("4096")}, 2},
        {{picture, png, QStringLiteral("64px")}, 2},
        {{folder.filePath(QStringLiteral("none.xpm")), png, QStringLiteral("64")}, 1},
        {{picture, folder.filePath(QStringLiteral("no/folder/mirvane.png")), QStringLiteral("64")}, 1},
        {{picture, png}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(runEnlarger(c.arguments), c.exitCode);
        // The cases share one folder, so it must still be empty after each of them.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

}  // namespace
