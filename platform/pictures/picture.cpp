#include "platform/pictures/picture.h"

#include "platform/pictures/jpeg_decode.h"
#include "platform/pictures/system_error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string quoted(const QString &fileName)
{
    return ("«" + QDir::toNativeSeparators(fileName) + "»").toStdString();
}

[[noreturn]] void cannotOpen(const QString &fileName, const std::string &why)
{
    throw EFOpenError("Не удаётся открыть файл " + quoted(fileName) + ": " + why);
}

[[noreturn]] void tooLarge(const QString &fileName)
{
    throw EInvalidGraphic("Файл " + quoted(fileName)
                          + " слишком велик для рисунка: допускается не более 64 МиБ");
}

// Closes the descriptor when the read is over, whichever way it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads a regular file (or one a symbolic link leads to) whole. Nothing else is opened for long:
// a FIFO, socket or device would block the window or never end. The type is looked at before the
// open, so a device is not even opened, and again on the opened descriptor, so a file swapped in
// between is caught too; the open never waits (O_NONBLOCK).
QByteArray readRegularFile(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        cannotOpen(fileName, SystemErrorReason(errno));
    if (const std::string why = RefusedFileType(info.st_mode); !why.empty())
        cannotOpen(fileName, why);

    int fd = -1;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        cannotOpen(fileName, SystemErrorReason(errno));
    const Descriptor file(fd);
    if (::fstat(file.get(), &info) != 0)
        cannotOpen(fileName, SystemErrorReason(errno));
    if (const std::string why = RefusedFileType(info.st_mode); !why.empty())
        cannotOpen(fileName, why);
    if (info.st_size > TPicture::MaxFileBytes)
        tooLarge(fileName);

    // At most one byte more than the limit is read, so a file that grows meanwhile costs no more.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > TPicture::MaxFileBytes)
                tooLarge(fileName);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, TPicture::MaxFileBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError("Ошибка чтения файла " + quoted(fileName) + ": " + SystemErrorReason(errno));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

// The program's own pictures, built in as Qt resources (":/…"), are not files of the system.
QByteArray readResource(const QString &fileName)
{
    QFile resource(fileName);
    if (!resource.open(QIODevice::ReadOnly))
        cannotOpen(fileName, "файл не найден");
    return resource.readAll();
}

// The whole file, read as a system file or as one of the program's own resources.
QByteArray readPictureFile(const QString &fileName)
{
    const QString ending = QFileInfo(fileName).suffix().toLower();
    if (ending != QLatin1String("jpg") && ending != QLatin1String("jpeg"))
        throw EInvalidGraphic("Неизвестный формат рисунка " + quoted(fileName)
                              + ": известен только JPEG (.jpg, .jpeg)");
    return fileName.startsWith(QLatin1Char(':')) ? readResource(fileName) : readRegularFile(fileName);
}

// The picture at twice the resolution of the file's, or a null image when there is none that is
// sound and of exactly twice the size, or when decoding it besides checking the file would take
// longer than one picture may. Its header is read first, so one of another size costs no
// decoding. A bad one is worth a note for whoever installed it; a missing one is not (not every
// picture has one).
QImage doubleResolution(const QString &fileName, const jpeg::Header &file)
{
    const QString name = DoubleResolutionName(fileName);
    if (!QFileInfo::exists(name))
        return {};
    try {
        const QByteArray bytes = readPictureFile(name);
        const jpeg::Header header = jpeg::Inspect(bytes, quoted(name));
        if (header.size != 2 * file.size) {
            qWarning("Рисунок %s не вдвое больше %s, показан рисунок обычного разрешения",
                     qUtf8Printable(name), qUtf8Printable(fileName));
            return {};
        }
        if (header.decodeNanoseconds + file.decodeNanoseconds > jpeg::MaxDecodeNanoseconds) {
            qWarning("Рисунок %s раскрывать вместе с %s пришлось бы слишком долго, показан рисунок "
                     "обычного разрешения",
                     qUtf8Printable(name), qUtf8Printable(fileName));
            return {};
        }
        QImage image = jpeg::Decode(bytes, quoted(name));
        image.setDevicePixelRatio(2);
        return image;
    } catch (const Exception &error) {
        qWarning("%s; показан рисунок обычного разрешения", error.what());
    }
    return {};
}

}  // namespace

QString DoubleResolutionName(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1)
        return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

void TPicture::LoadFromFile(const QString &fileName)
{
    Show(jpeg::Decode(readPictureFile(fileName), quoted(fileName)));
}

void TPicture::LoadFromFile(const QString &fileName, qreal deviceRatio)
{
    if (!(deviceRatio > 1)) {
        LoadFromFile(fileName);
        return;
    }
    // The file's own errors come first and unchanged, and the file is run through the decoder
    // once either way: decoded whole when its own picture is the one shown, else only checked
    // (after the sharper one has decoded, so that a bad one still leaves one decoding of the file).
    const QByteArray bytes = readPictureFile(fileName);
    const std::string name = quoted(fileName);
    QImage sharp = doubleResolution(fileName, jpeg::Inspect(bytes, name));
    if (sharp.isNull()) {
        Show(jpeg::Decode(bytes, name));
        return;
    }
    jpeg::Check(bytes, name);
    Show(std::move(sharp));
}

void TPicture::Show(QImage image)
{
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
    // At a ratio the picture was not made for (1.5 with a picture at twice the resolution) it is
    // resampled smoothly, not by dropping or doubling pixels.
    if (m_picture.Graphic().devicePixelRatio() != devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_picture.Graphic());
}
