// Picture loading on arbitrary bytes named .jpg: a picture or a platform error, never a crash, and
// never a decoded picture beyond the memory limit.

#include "platform/errors.h"
#include "platform/picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <unistd.h>

namespace {
QString fileName;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);  // lives for the whole run: the JPEG reader is a plugin
    fileName = QDir::tempPath() + QStringLiteral("/mirvane-fuzz-%1.jpg").arg(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
        if (picture.Empty() || picture.Graphic().sizeInBytes() > TPicture::MaxDecodedBytes)
            std::abort();
    } catch (const Exception &) {
        if (!picture.Empty())
            std::abort();
    }
    return 0;
}
