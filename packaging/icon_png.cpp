// Turns the program's icon picture (data/mirvane.xpm) into the PNGs that desktop icon themes use.
// Usage: mirvane_icon_png INPUT OUTPUT SIZE
// The square picture is enlarged to SIZE x SIZE pixels by nearest neighbour: every pixel of the
// result takes the colour of the picture's pixel it lies over. No colours are mixed, so the icon
// keeps the picture's own few colours and hard edges at every size, as the window icon shows them.

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

// Larger than any icon theme asks for; keeps the arithmetic below far from overflow.
constexpr int largestSize = 1024;

template <typename Pixel>
void copyNearest(const QImage &picture, QImage &result)
{
    const int size = result.width();
    for (int y = 0; y < size; ++y) {
        const auto *in = reinterpret_cast<const Pixel *>(picture.constScanLine(y * picture.height() / size));
        auto *out = reinterpret_cast<Pixel *>(result.scanLine(y));
        for (int x = 0; x < size; ++x)
            out[x] = in[x * picture.width() / size];
    }
}

QImage enlarged(const QImage &picture, int size)
{
    if (picture.format() == QImage::Format_Indexed8) {
        QImage result(size, size, QImage::Format_Indexed8);
        result.setColorTable(picture.colorTable());
        copyNearest<uchar>(picture, result);
        return result;
    }
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(size, size, QImage::Format_ARGB32);
    copyNearest<QRgb>(source, result);
    return result;
}

}  // namespace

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
    if (!sizeIsNumber || size <= 0 || size > largestSize) {
        std::fprintf(stderr, "%s: the size must be a whole number from 1 to %d\n", argv[0], largestSize);
        return 2;
    }

    const QImage picture(input);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    if (picture.width() != picture.height() || picture.width() > size) {
        std::fprintf(stderr, "%s: %s is %d x %d pixels, not square and at most %d x %d\n", argv[0], argv[1],
                     picture.width(), picture.height(), size, size);
        return 1;
    }

    // Written through a temporary file, so that a failed run leaves no half-written icon behind.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !enlarged(picture, size).save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
