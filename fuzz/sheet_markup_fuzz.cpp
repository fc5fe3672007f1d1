// A formula sheet source as the sheet renderer reads it at build time: the markup reader and the
// layout either give a picture or one of their two errors (line number and message), never a
// crash, a hang or another exception.

#include "tools/sheet_renderer/layout.h"
#include "tools/sheet_renderer/markup.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);  // the layout measures text with Qt's fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char *>(data), size);
    sheet::Sheet parsed;
    try {
        parsed = sheet::ParseSheet(source);
    } catch (const sheet::MarkupError &error) {
        if (error.line < 1 || std::string(error.what()).empty())
            std::abort();
        return 0;
    }
    try {
        const QImage picture = sheet::RenderSheet(parsed, 440, 359, 298);
        if (picture.size() != QSize(440, 359))
            std::abort();
    } catch (const sheet::LayoutError &) {
    }
    return 0;
}
