// Turns the program's icon picture (data/mirvane.xpm) into the PNG that desktop icon themes use.
// Usage: mirvane_icon_png INPUT OUTPUT SIZE
// The picture is written unscaled; it must already be SIZE x SIZE pixels, because the theme folder
// it is installed into names that size.

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT SIZE\n", argc > 0 ? argv[0] : "mirvane_icon_png");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool sizeIsNumber = false;
    const int size = QString::fromLocal8Bit(argv[3]).toInt(&sizeIsNumber);
    if (!sizeIsNumber || size <= 0) {
        std::fprintf(stderr, "%s: the size must be a positive whole number\n", argv[0]);
        return 2;
    }

    const QImage picture(input);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    if (picture.width() != size || picture.height() != size) {
        std::fprintf(stderr, "%s: %s is %d x %d pixels, not %d x %d\n", argv[0], argv[1],
                     picture.width(), picture.height(), size, size);
        return 1;
    }

    // Written through a temporary file, so that a failed run leaves no half-written icon behind.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
