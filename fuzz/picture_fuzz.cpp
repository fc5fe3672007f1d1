// Picture loading as the formula page does it, from a scratch folder: the first input byte makes
// the file a regular file holding the rest of the input, an empty file, a FIFO, a folder, or a
// symbolic link to one of those or to a device. Checks:
// - only a regular file (directly or through links) ever loads; anything else is EFOpenError;
// - a refused file leaves the picture shown before;
// - an accepted picture really decoded: it has the size its frame header states, and Qt's own
//   JPEG reader (the same libjpeg-turbo, but padding what is missing with grey) reads the same
//   bytes to the same pixels, without one warning of the decoder but those of stray bytes and of
//   an unknown JFIF version, which lose no picture data;
// - the check that stands in for a decode when the page shows the sheet at twice the resolution
//   (jpeg::Check) refuses exactly what the decode refuses, with the same message, and gives the
//   decoded size otherwise; the look at the headers alone (jpeg::Inspect) refuses nothing the
//   decode lets through and states the decoded size.

#include "fuzz/fuzz_input.h"
#include "platform/numbers/errors.h"
#include "platform/pictures/jpeg_decode.h"
#include "platform/pictures/picture.h"
#include "tests/support/channel_difference.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString folder;
int decoderWarnings = 0;
QtMessageHandler qtHandler = nullptr;

// The decoder's warnings that lose no picture data, which the loader accepts too.
bool losesNoData(const QString &warning)
{
    return warning.contains(QLatin1String("extraneous bytes before marker"))
           || warning.contains(QLatin1String("unknown JFIF revision number"));
}

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && !losesNoData(message))
        ++decoderWarnings;
    if (!message.contains(QLatin1String("Corrupt JPEG")) && !message.contains(QLatin1String("JPEG")))
        qtHandler(type, context, message);
}

// The size the first frame header states, read independently of the loader.
QSize frameSize(const QByteArray &bytes)
{
    const auto at = [&](qsizetype i) { return int(static_cast<unsigned char>(bytes[i])); };
    qsizetype pos = 2;
    while (pos + 9 < bytes.size()) {
        // Stray bytes before a marker, an FF 00 pair among them, are skipped as the decoder does.
        if (at(pos) != 0xFF) {
            ++pos;
            continue;
        }
        const int marker = at(pos + 1);
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0x00) {
            pos += 2;
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return QSize((at(pos + 7) << 8) | at(pos + 8), (at(pos + 5) << 8) | at(pos + 6));
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            pos += 2;
            continue;
        }
        pos += 2 + ((at(pos + 2) << 8) | at(pos + 3));
    }
    return {};
}

void checkDecoded(const QImage &image, const QByteArray &bytes)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32
        || image.sizeInBytes() > TPicture::MaxDecodedBytes || image.size() != frameSize(bytes))
        std::abort();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAllocationLimit(256);
    decoderWarnings = 0;
    const QImage qtImage = reader.read();
    if (qtImage.isNull() || decoderWarnings != 0) {
        std::fprintf(stderr, "accepted, but Qt's reader %s\n",
                     qtImage.isNull() ? "cannot read it" : "warns of it");
        std::abort();
    }
    // Qt 6.8 keeps a CMYK picture as CMYK and converts it to RGB one level off in places from
    // Qt 6.4, whose reader converts it itself (as the decoder does); every other picture matches
    // exactly.
    const bool keptAsCmyk = qtImage.format() != QImage::Format_RGB32
                            && qtImage.format() != QImage::Format_Grayscale8;
    if (LargestChannelDifference(qtImage.convertToFormat(QImage::Format_RGB32), image)
        > (keptAsCmyk ? 1 : 0)) {
        std::fprintf(stderr, "accepted, but decoded to other pixels than Qt's reader's\n");
        std::abort();
    }
}

// What a call raised: its message, or an empty text when it raised nothing.
template <typename Call>
std::string refusal(Call call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.Message().empty() ? std::string("(no message)") : error.Message();
    }
    return {};
}

void checkAgreesWithDecode(const QByteArray &bytes)
{
    QImage decoded;
    QSize checked;
    const std::string decodeRefusal = refusal([&] { decoded = jpeg::Decode(bytes, "«x»"); });
    const std::string checkRefusal = refusal([&] { checked = jpeg::Check(bytes, "«x»"); });
    if (decodeRefusal != checkRefusal) {
        std::fprintf(stderr, "the decode says \"%s\", the check \"%s\"\n", decodeRefusal.c_str(),
                     checkRefusal.c_str());
        std::abort();
    }
    if (decodeRefusal.empty() && checked != decoded.size())
        std::abort();
    // What the headers alone refuse, the decode refuses in the same words; what they let through
    // decodes to the size they state, or is refused by the decoder.
    jpeg::Header header;
    const std::string headerRefusal = refusal([&] { header = jpeg::Inspect(bytes, "«x»"); });
    if (!headerRefusal.empty() && headerRefusal != decodeRefusal) {
        std::fprintf(stderr, "the headers say \"%s\", the decode \"%s\"\n", headerRefusal.c_str(),
                     decodeRefusal.c_str());
        std::abort();
    }
    if (headerRefusal.empty() && decodeRefusal.empty() && header.size != decoded.size())
        std::abort();
}

void write(const QString &name, const unsigned char *data, std::size_t size)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

void link(const QString &target, const QString &name)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);  // lives for the whole run: Qt's JPEG reader is a plugin
    qtHandler = qInstallMessageHandler(countWarnings);
    folder = QDir::tempPath() + QStringLiteral("/mirvane-picture-fuzz-%1/").arg(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        std::abort();
    const unsigned char kind = size > 0 ? data[0] % 16 : 0;
    const unsigned char *content = size > 0 ? data + 1 : data;
    const std::size_t contentSize = size > 0 ? size - 1 : 0;
    const QString name = folder + "matematic1.jpg";
    const QString other = folder + "other.jpg";
    bool regular = true;
    switch (kind) {
    case 0:
        write(other, content, contentSize);
        link(other, name);
        break;
    case 1:
        write(other, content, contentSize);
        link(other, folder + "step.jpg");
        link(folder + "step.jpg", name);
        break;
    case 2: write(name, content, 0); break;
    case 3:
        regular = false;
        ::mkfifo(QFile::encodeName(name).constData(), 0644);
        break;
    case 4:
        regular = false;
        QDir().mkpath(name);
        break;
    case 5:
        regular = false;
        QDir().mkpath(other);
        link(other, name);
        break;
    case 6:
        regular = false;
        link("/dev/null", name);
        break;
    case 7:
        regular = false;
        link("/dev/zero", name);
        break;
    case 8:
        regular = false;
        link(other, name);
        break;  // dangling
    case 9:
        regular = false;
        ::mkfifo(QFile::encodeName(other).constData(), 0644);
        link(other, name);
        break;
    default: write(name, content, contentSize); break;
    }

    TPicture picture;
    static const QByteArray shown = [] {
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "jpeg");
        return bytes;
    }();
    write(folder + "shown.jpg", reinterpret_cast<const unsigned char *>(shown.constData()),
          std::size_t(shown.size()));
    picture.LoadFromFile(folder + "shown.jpg");
    try {
        picture.LoadFromFile(name);
        if (!regular)
            std::abort();
        checkDecoded(picture.Graphic(), QByteArray(reinterpret_cast<const char *>(content),
                                                   qsizetype(kind == 2 ? 0 : contentSize)));
    } catch (const EFOpenError &) {
        if (regular || picture.Graphic().size() != QSize(7, 5))
            std::abort();
    } catch (const EInvalidGraphic &) {
        if (!regular || picture.Graphic().size() != QSize(7, 5))
            std::abort();
    }
    checkAgreesWithDecode(QByteArray(reinterpret_cast<const char *>(content), qsizetype(contentSize)));
    return 0;
}
