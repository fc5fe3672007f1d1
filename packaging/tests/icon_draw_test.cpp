// The icon drawn for each size: the size asked for, the frame and the axes on whole pixels (pure
// black and white beside pure navy, no colour in between, so they stay sharp), and a scalable SVG
// that an SVG reader takes.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb navy = qRgb(0, 0, 0x80);
const QRgb white = qRgb(0xFF, 0xFF, 0xFF);

int runDrawer(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(ICON_DRAW), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// The runs of one colour along a line of pixels, from `from` for `count` pixels with `step`.
struct ColourRun {
    QRgb colour;
    int length;
};
std::vector<ColourRun> runs(const QImage &icon, QPoint from, QPoint step, int count)
{
    std::vector<ColourRun> found;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = icon.pixel(from + i * step) | 0xFF000000u;
        if (found.empty() || found.back().colour != pixel)
            found.push_back({pixel, 0});
        ++found.back().length;
    }
    return found;
}

class DrawnIcon : public ::testing::TestWithParam<int> {};

TEST_P(DrawnIcon, HasItsFrameAndAxesOnWholePixels)
{
    const int size = GetParam();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("mirvane.png"));
    ASSERT_EQ(runDrawer({QString::number(size), png}), 0);
    const QImage icon(png, "PNG");
    ASSERT_EQ(icon.size(), QSize(size, size));
    const int line = std::max(1, int(std::lround(size / 40.0)));

    // Across the lower left, below the curves and left of the vertical axis: frame, navy, axis,
    // navy, frame, each of one pure colour.
    const int row = size * 85 / 100;
    const std::vector<ColourRun> across = runs(icon, QPoint(0, row), QPoint(1, 0), size);
    ASSERT_EQ(across.size(), 5u) << "row " << row;
    EXPECT_EQ(across[0].colour, black);
    EXPECT_EQ(across[0].length, line);
    EXPECT_EQ(across[1].colour, navy);
    EXPECT_EQ(across[2].colour, white);
    EXPECT_EQ(across[2].length, line);
    EXPECT_EQ(across[3].colour, navy);
    EXPECT_EQ(across[4].colour, black);
    EXPECT_EQ(across[4].length, line);

    // The horizontal axis: its rows all at full red, white or where a curve crosses them (the
    // curves are drawn over it, red or yellow, mixed with white at their edges); the rows beside
    // it without a white pixel (the vertical axis aside). An axis half a pixel off would leave
    // both its rows and those beside it pale blue.
    const int centre = across[0].length + across[1].length;  // where the vertical axis begins
    const int from = std::lround(size * 0.06);
    const int to = size - from;
    auto whiteBeside = [&](int y) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += (x < centre || x >= centre + line) && icon.pixel(x, y) == white;
        return count;
    };
    EXPECT_EQ(whiteBeside(centre - 1), 0);
    EXPECT_EQ(whiteBeside(centre + line), 0);
    for (int y = centre; y < centre + line; ++y)
        for (int x = from; x < to; ++x)
            ASSERT_EQ(qRed(icon.pixel(x, y)), 255) << "at " << x << ", " << y;

    // The two curves are there, in their colours.
    bool yellow = false;
    bool red = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            yellow = yellow || icon.pixel(x, y) == qRgb(0xFF, 0xFF, 0);
            red = red || icon.pixel(x, y) == qRgb(0xFF, 0, 0);
        }
    }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(red);
}

INSTANTIATE_TEST_SUITE_P(Theme, DrawnIcon, ::testing::Values(16, 22, 24, 48, 96, 128, 256));

TEST(DrawnIcon, TheScalableIconIsAnSvgOfItsOwnSize)
{
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("mirvane.svg"));
    ASSERT_EQ(runDrawer({QStringLiteral("svg"), svg}), 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("svg"));
    EXPECT_EQ(reader.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
    EXPECT_EQ(reader.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 256 256"));
    int shapes = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++shapes;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(shapes, 8);  // frame, square, two axes, two arrow heads, two curves
}

TEST(DrawnIcon, RefusesWhatItCannotMakeAndLeavesNoFile)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("mirvane.png"));
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("8"), png}, 2},
        {{QStringLiteral("4096"), png}, 2},
        {{QStringLiteral("64px"), png}, 2},
        {{QStringLiteral("64"), folder.filePath(QStringLiteral("no/folder/mirvane.png"))}, 1},
        {{QStringLiteral("64")}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(runDrawer(c.arguments), c.exitCode);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

}  // namespace
