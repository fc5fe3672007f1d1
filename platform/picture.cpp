#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cstddef>
#include <string>

namespace {

enum class JpegLayout { Complete, NotJpeg, Truncated, Malformed };

// The picture size that the first frame header states.
struct FrameSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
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

// Walks the marker segments and entropy-coded scans of a JPEG stream up to its end marker. The
// decoder fills a picture whose data ends early with grey and calls that a success, so a file cut
// short is found here, before decoding.
JpegLayout checkJpegLayout(const unsigned char *data, std::size_t size, FrameSize &frame)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return JpegLayout::NotJpeg;
    bool sawFrame = false;
    bool sawScan = false;
    std::size_t pos = 2;
    for (;;) {
        // Bytes other than a marker between segments are skipped, as the decoder skips them.
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return JpegLayout::Truncated;
        const unsigned char marker = data[pos++];
        if (marker == 0xD9)
            return sawFrame && sawScan ? JpegLayout::Complete : JpegLayout::Malformed;
        if (marker == 0xD8)
            return JpegLayout::Malformed;
        if (isStandaloneMarker(marker))
            continue;
        if (size - pos < 2)
            return JpegLayout::Truncated;
        const std::size_t length = (std::size_t(data[pos]) << 8) | data[pos + 1];
        if (length < 2)
            return JpegLayout::Malformed;
        if (size - pos < length)
            return JpegLayout::Truncated;
        if (isFrameMarker(marker) && !sawFrame) {
            if (length < 8)
                return JpegLayout::Malformed;
            frame.height = (std::int64_t(data[pos + 3]) << 8) | data[pos + 4];
            frame.width = (std::int64_t(data[pos + 5]) << 8) | data[pos + 6];
            sawFrame = true;
        }
        pos += length;
        if (marker != 0xDA)
            continue;
        if (!sawFrame)
            return JpegLayout::Malformed;
        sawScan = true;
        // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
        for (;;) {
            if (pos >= size)
                return JpegLayout::Truncated;
            if (data[pos] != 0xFF) {
                ++pos;
                continue;
            }
            if (size - pos < 2)
                return JpegLayout::Truncated;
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

std::string quoted(const QString &fileName)
{
    return ("«" + QDir::toNativeSeparators(fileName) + "»").toStdString();
}

QByteArray readWholeFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw EFOpenError("Не удаётся открыть файл " + quoted(fileName) + ": файл не найден");
    if (info.isDir())
        throw EFOpenError("Не удаётся открыть файл " + quoted(fileName) + ": это папка, а не файл");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        const std::string why = file.error() == QFileDevice::PermissionsError
                                    ? "нет доступа"
                                    : "ошибка открытия (" + file.errorString().toStdString() + ")";
        throw EFOpenError("Не удаётся открыть файл " + quoted(fileName) + ": " + why);
    }
    // At most one byte more than the limit is read, so an oversized file costs no more memory.
    QByteArray bytes = file.read(TPicture::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError("Ошибка чтения файла " + quoted(fileName) + ": "
                          + file.errorString().toStdString());
    if (bytes.size() > TPicture::MaxFileBytes)
        throw EInvalidGraphic("Файл " + quoted(fileName)
                              + " слишком велик для рисунка: допускается не более 64 МиБ");
    return bytes;
}

QImage decodeJpeg(const QString &fileName, QByteArray bytes)
{
    FrameSize frame;
    switch (checkJpegLayout(reinterpret_cast<const unsigned char *>(bytes.constData()),
                            std::size_t(bytes.size()), frame)) {
    case JpegLayout::Complete: break;
    case JpegLayout::NotJpeg:
        throw EInvalidGraphic("Файл " + quoted(fileName) + " не является рисунком JPEG");
    case JpegLayout::Truncated:
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName)
                              + " повреждён: файл обрывается раньше конца рисунка");
    case JpegLayout::Malformed:
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName)
                              + " повреждён: нарушена структура файла");
    }

    // The size is checked from the header before anything is decoded.
    if (frame.width == 0 || frame.height == 0)
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName)
                              + " повреждён: в заголовке нет размеров рисунка");
    if (frame.width * frame.height * 4 > TPicture::MaxDecodedBytes)
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName) + " слишком велик: "
                              + std::to_string(frame.width) + " × " + std::to_string(frame.height)
                              + " точек, для раскрытия нужно больше 64 МиБ памяти");

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // The decoder's own limit as well, in case it would allocate more than the header suggests.
    reader.setAllocationLimit(int(TPicture::MaxDecodedBytes >> 20));
    if (!reader.canRead())
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName)
                              + " не удаётся раскрыть: декодер JPEG недоступен или заголовок повреждён");
    const QSize size = reader.size();
    if (size != QSize(int(frame.width), int(frame.height)))
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName)
                              + " повреждён: заголовок рисунка не читается");
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("Рисунок JPEG " + quoted(fileName) + " не удаётся раскрыть: "
                              + reader.errorString().toStdString());
    return image;
}

}  // namespace

void TPicture::LoadFromFile(const QString &fileName)
{
    const QString ending = QFileInfo(fileName).suffix().toLower();
    if (ending != QLatin1String("jpg") && ending != QLatin1String("jpeg"))
        throw EInvalidGraphic("Неизвестный формат рисунка " + quoted(fileName)
                              + ": известен только JPEG (.jpg, .jpeg)");
    QImage image = decodeJpeg(fileName, readWholeFile(fileName));
    m_image = std::move(image);
    if (OnChange)
        OnChange();
}

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    m_picture.OnChange = [this] { update(); };
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.Empty())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture.Graphic());
}
