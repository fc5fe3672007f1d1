// Renders one formula sheet source into a baseline JPEG picture.
// Usage: mirvane_sheet_renderer SOURCE OUTPUT.jpg WIDTH HEIGHT AREA_HEIGHT [SCALE]
// AREA_HEIGHT is how many rows from the top the content may use. SCALE (1 or 2, default 1) is
// how many picture pixels each way one layout pixel becomes: 2 makes the picture for screens of
// twice the density, WIDTH × HEIGHT laid out the same, with twice the pixels in each direction.

#include "tools/sheet_renderer/layout.h"
#include "tools/sheet_renderer/markup.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <string>

static int fail(const std::string &message)
{
    std::fprintf(stderr, "mirvane_sheet_renderer: %s\n", message.c_str());
    return 1;
}

// Qt's notes about the missing runtime folder of a display session mean nothing to a build tool.
static void printMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

static bool toInt(const char *text, int &value)
{
    bool ok = false;
    value = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && value > 0 && value <= 4096;
}

int main(int argc, char **argv)
{
    // A build tool: it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printMessage);
    QGuiApplication app(argc, argv);
    int width = 0;
    int height = 0;
    int area = 0;
    int scale = 1;
    if ((argc != 6 && argc != 7) || !toInt(argv[3], width) || !toInt(argv[4], height) || !toInt(argv[5], area)
        || (argc == 7 && (!toInt(argv[6], scale) || scale > sheet::MaxScale)))
        return fail("usage: mirvane_sheet_renderer SOURCE OUTPUT.jpg WIDTH HEIGHT AREA_HEIGHT [SCALE 1|2]");
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    const QString outputName = QString::fromLocal8Bit(argv[2]);

    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly))
        return fail("cannot read " + sourceName.toStdString());
    const std::string text = source.readAll().toStdString();

    QImage image;
    try {
        image = sheet::RenderSheet(sheet::ParseSheet(text), width, height, area, scale);
    } catch (const sheet::MarkupError &error) {
        return fail(sourceName.toStdString() + ": " + error.what());
    } catch (const sheet::LayoutError &error) {
        return fail(sourceName.toStdString() + ": " + error.what());
    }

    // Baseline (sequential, not progressive) JPEG, three components, 8 bits each.
    QImageWriter writer(outputName, "jpeg");
    writer.setQuality(94);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return fail("cannot write " + outputName.toStdString() + ": " + writer.errorString().toStdString());
    return 0;
}
