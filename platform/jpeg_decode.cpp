#include "platform/jpeg_decode.h"

#include "platform/errors.h"

#include <QSysInfo>

#include <turbojpeg.h>

#include <cstddef>
#include <memory>

namespace jpeg {
namespace {

enum class Layout { Complete, NotJpeg, Truncated, Malformed, TooManyScans };

// What the walk over the stream found: the size the first frame header states, and the scans.
struct Outline {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int scans = 0;
};

bool isStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool isFrameMarker(unsigned char marker)
{
    // SOF0 … SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments and entropy-coded scans up to the end marker. It tells a stream cut
// short from a broken one, and counts the scans before the decoder spends time on any of them.
Layout walk(const unsigned char *data, std::size_t size, Outline &outline)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return Layout::NotJpeg;
    bool sawFrame = false;
    std::size_t pos = 2;
    for (;;) {
        // Bytes other than a marker between segments are skipped, as the decoder skips them
        // (it warns of them, so such a stream is refused when it is decoded).
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return Layout::Truncated;
        const unsigned char marker = data[pos++];
        if (marker == 0xD9)
            return sawFrame && outline.scans > 0 ? Layout::Complete : Layout::Malformed;
        if (marker == 0xD8)
            return Layout::Malformed;
        if (isStandaloneMarker(marker))
            continue;
        if (size - pos < 2)
            return Layout::Truncated;
        const std::size_t length = (std::size_t(data[pos]) << 8) | data[pos + 1];
        if (length < 2)
            return Layout::Malformed;
        if (size - pos < length)
            return Layout::Truncated;
        if (isFrameMarker(marker) && !sawFrame) {
            if (length < 8)
                return Layout::Malformed;
            outline.height = (std::int64_t(data[pos + 3]) << 8) | data[pos + 4];
            outline.width = (std::int64_t(data[pos + 5]) << 8) | data[pos + 6];
            sawFrame = true;
        }
        pos += length;
        if (marker != 0xDA)
            continue;
        if (!sawFrame)
            return Layout::Malformed;
        if (++outline.scans > MaxScans)
            return Layout::TooManyScans;
        // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
        for (;;) {
            if (pos >= size)
                return Layout::Truncated;
            if (data[pos] != 0xFF) {
                ++pos;
                continue;
            }
            if (size - pos < 2)
                return Layout::Truncated;
            const unsigned char next = data[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                pos += 2;
                continue;
            }
            if (next == 0xFF) {
                ++pos;
                continue;
            }
            break;  // a marker: the outer loop reads it
        }
    }
}

[[noreturn]] void refuse(const std::string &quotedName, const std::string &why)
{
    throw EInvalidGraphic("Рисунок JPEG " + quotedName + " " + why);
}

struct HandleDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};

// The stream's layout and header checked, a decoder made for it: everything before the pixels.
struct Prepared {
    std::unique_ptr<void, HandleDeleter> decoder;
    int width = 0;
    int height = 0;
};

Prepared prepare(const unsigned char *data, std::size_t size, const std::string &quotedName)
{
    Outline outline;
    switch (walk(data, size, outline)) {
    case Layout::Complete: break;
    case Layout::NotJpeg:
        throw EInvalidGraphic("Файл " + quotedName + " не является рисунком JPEG");
    case Layout::Truncated: refuse(quotedName, "повреждён: файл обрывается раньше конца рисунка");
    case Layout::Malformed: refuse(quotedName, "повреждён: нарушена структура файла");
    case Layout::TooManyScans:
        refuse(quotedName, "отклонён: в нём больше " + std::to_string(MaxScans)
                               + " сканов, раскрывать его пришлось бы слишком долго");
    }

    // The size is checked from the header before anything is decoded.
    if (outline.width == 0 || outline.height == 0)
        refuse(quotedName, "повреждён: в заголовке нет размеров рисунка");
    if (outline.width * outline.height * 4 > MaxDecodedBytes)
        refuse(quotedName, "слишком велик: " + std::to_string(outline.width) + " × "
                               + std::to_string(outline.height)
                               + " точек, для раскрытия нужно больше 64 МиБ памяти");

    Prepared prepared;
    prepared.decoder.reset(tjInitDecompress());
    if (!prepared.decoder)
        refuse(quotedName, "не удаётся раскрыть: не хватает памяти для декодера");
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(prepared.decoder.get(), data, static_cast<unsigned long>(size),
                            &prepared.width, &prepared.height, &subsampling, &colourSpace)
            != 0
        || prepared.width != outline.width || prepared.height != outline.height)
        refuse(quotedName, "повреждён: заголовок рисунка не читается");
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK)
        refuse(quotedName, "не удаётся раскрыть: цвета в нём заданы в модели CMYK, она не поддерживается");
    return prepared;
}

// Decodes the stream at its own size, or scaled down to `width` × `height` (a size the decoder
// offers), into `image`.
void decodeInto(const Prepared &prepared, const unsigned char *data, std::size_t size, QImage &image,
                const std::string &quotedName)
{
    // Format_RGB32 keeps a pixel as the 32-bit value 0xffRRGGBB; the decoder fills the fourth
    // byte with 0xff.
    const int pixelFormat =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    // Any warning ends the decoding as an error: a short, padded or inconsistent stream is not
    // a picture. The scan limit is the decoder's own guard beside MaxScans.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(prepared.decoder.get(), data, static_cast<unsigned long>(size), image.bits(),
                      image.width(), int(image.bytesPerLine()), image.height(), pixelFormat, flags)
        != 0)
        refuse(quotedName, "повреждён: данные рисунка неполны или искажены");
}

}  // namespace

QImage Decode(const QByteArray &bytes, const std::string &quotedName)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    const Prepared prepared = prepare(data, size, quotedName);
    QImage image(prepared.width, prepared.height, QImage::Format_RGB32);
    if (image.isNull())
        refuse(quotedName, "не удаётся раскрыть: не хватает памяти");
    decodeInto(prepared, data, size, image, quotedName);
    return image;
}

QSize Check(const QByteArray &bytes, const std::string &quotedName)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    const Prepared prepared = prepare(data, size, quotedName);
    // At an eighth of the size the decoder still reads every coded bit of the stream, so it
    // meets every flaw it warns of, but keeps only each block's mean colour.
    const int width = int((std::int64_t(prepared.width) + 7) / 8);
    const int height = int((std::int64_t(prepared.height) + 7) / 8);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        refuse(quotedName, "не удаётся раскрыть: не хватает памяти");
    decodeInto(prepared, data, size, image, quotedName);
    return QSize(prepared.width, prepared.height);
}

}  // namespace jpeg
