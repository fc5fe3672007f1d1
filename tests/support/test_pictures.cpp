/*
 * Encodes test pictures in memory, moves bytes to and from files, and finds or rewrites the size
 * in a JPEG's frame header. The rewriter takes its offset from the header search and leaves the
 * compressed data alone, so the claimed size can differ from the coded one. Failing to encode,
 * write or find a header to rewrite throws std::runtime_error.
 */
#include "tests/support/test_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <stdexcept>

// The white pixels follow a diagonal that wraps at the right edge: at width 10, row 12 is marked
// in column 2.
static QByteArray encode(QSize size, QColor colour, const char *format, bool progressive)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A little structure, so the encoder has real work to do.
    for (int y = 0; y < size.height(); ++y)
        image.setPixelColor(y % size.width(), y, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode a test picture");
    return bytes;
}

QByteArray MakeJpeg(QSize size, QColor colour, bool progressive)
{
    return encode(size, colour, "jpeg", progressive);
}

QByteArray MakePng(QSize size, QColor colour)
{
    return encode(size, colour, "png", false);
}

void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

// An empty result means either an empty file or one that did not open.
QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

JpegFrame FindFrame(const QByteArray &jpeg)
{
    JpegFrame frame;
    // Without the unsigned cast, 0xFF would read as -1 where char is signed and match no marker.
    const auto byte = [&](qsizetype i) { return int(static_cast<unsigned char>(jpeg[i])); };
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && byte(pos) == 0xFF) {
        const int marker = byte(pos + 1);
        const int length = (byte(pos + 2) << 8) | byte(pos + 3);
        // C4, C8 and CC fall inside the SOFn range but are not frame headers.
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                             && marker != 0xCC;
        if (isFrame && pos + 10 <= jpeg.size()) {
            frame.found = true;
            frame.marker = marker;
            frame.precision = byte(pos + 4);
            frame.height = (byte(pos + 5) << 8) | byte(pos + 6);
            frame.width = (byte(pos + 7) << 8) | byte(pos + 8);
            frame.components = byte(pos + 9);
            frame.offset = int(pos);
            return frame;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        // The length counts its own two bytes but not the marker's: length 16 advances 18.
        pos += 2 + length;
    }
    return frame;
}

QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    const JpegFrame frame = FindFrame(jpeg);
    if (!frame.found)
        throw std::runtime_error("no frame header");
    // Big-endian, 16 bits each: 300 is stored as 01 2C.
    jpeg[frame.offset + 5] = char(height >> 8);
    jpeg[frame.offset + 6] = char(height & 0xFF);
    jpeg[frame.offset + 7] = char(width >> 8);
    jpeg[frame.offset + 8] = char(width & 0xFF);
    return jpeg;
}
