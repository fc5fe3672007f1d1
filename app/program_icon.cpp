#include "app/program_icon.h"

#include <QGuiApplication>

namespace {

QIcon readProgramIcon()
{
    // The picture at 32 × 32 and, for screens of two device pixels a pixel, the same design drawn
    // at 64 × 64 (its curves one device pixel wide): QIcon picks the one that fits the ratio. Both
    // are the BMP copies of the XPM pictures, the same pixels read without parsing text.
    QIcon icon;
    icon.addFile(QStringLiteral(":/mirvane/mirvane.bmp"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/mirvane/mirvane@2x.bmp"), QSize(64, 64));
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
