// The application the plot fuzzers run in, made once before the first input: an offscreen
// QApplication, the application object whose title the plot's message boxes show, and a closer
// for those boxes.

#include "fuzz/modal_closer.h"
#include "platform/application.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    new TApplication;
    Application->Title = QStringLiteral("Mirvane");
    new ModalCloser;
    return 0;
}
