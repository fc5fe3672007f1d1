#include "app/program_icon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace {

QImage readBmp(const QString &file)
{
    // Read as BMP by Qt's own reader: left to find the format itself, Qt would first load every
    // picture-format plugin it has to ask whether it reads the file.
    QImageReader reader(file, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon readProgramIcon()
{
    // The picture at 32 × 32 and the same design drawn at 64 × 64 (its curves one device pixel
    // wide), both the BMP copies of the XPM pictures, the same pixels read without parsing text.
    // Both are offered at their size in device pixels: QIcon shows the smaller of those that fill
    // what is asked, scaled down to fit, so on a screen of two device pixels a pixel the window
    // shows the 64 × 64 drawing, at 1.5 it scaled to 48 × 48. (The "@2x" in the larger one's name
    // is ignored: as a picture of ratio 2, Qt would scale the small one up at 1.5.)
    QIcon icon;
    for (const QString &file :
         {QStringLiteral(":/mirvane/mirvane.bmp"), QStringLiteral(":/mirvane/mirvane@2x.bmp")}) {
        QImage picture = readBmp(file);
        picture.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace

QIcon ProgramIcon()
{
    // QIcon reads and decodes each picture as it is added, the most of the icon's cost; the main
    // window, the About box and each showing of the box ask for it, so it is read once. Pictures
    // need the application object: without one nothing is kept.
    if (!qGuiApp)
        return readProgramIcon();
    static const QIcon icon = readProgramIcon();
    return icon;
}
