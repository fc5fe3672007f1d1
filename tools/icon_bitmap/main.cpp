// Writes the program's icon picture (an XPM of data/) as a BMP file, the form the program reads its
// icon from at start-up: a BMP is copied into memory as it is, where an XPM is parsed pixel by
// pixel. The picture keeps its colour table and every pixel; the program's tests compare the two.
// Usage: mirvane_icon_bitmap INPUT.xpm OUTPUT.bmp

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.bmp\n", argc > 0 ? argv[0] : "mirvane_icon_bitmap");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QImage picture(input, "XPM");
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    QImageWriter writer(output, "BMP");
    if (!writer.write(picture)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[2], qPrintable(writer.errorString()));
        return 1;
    }
    // The written picture must read back as the same picture, or the window would show another.
    if (QImage(output, "BMP") != picture) {
        std::fprintf(stderr, "%s: %s does not read back as the picture of %s\n", argv[0], argv[2], argv[1]);
        return 1;
    }
    return 0;
}
