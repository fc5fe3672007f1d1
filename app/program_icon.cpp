#include "app/program_icon.h"

QIcon ProgramIcon()
{
    // The picture at 32 × 32 and, for screens of two device pixels a pixel, the same design drawn
    // at 64 × 64 (its curves one device pixel wide): QIcon picks the one that fits the ratio.
    QIcon icon;
    icon.addFile(QStringLiteral(":/mirvane/mirvane.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/mirvane/mirvane@2x.xpm"), QSize(64, 64));
    return icon;
}
