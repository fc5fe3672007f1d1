// A printing module of an earlier version of the program, whose table the program must not call.

#include "platform/pictures/printing_module.h"

#include <QtGlobal>

#include <cstdlib>

namespace {

bool printWithDialog(QWidget *, const QString &, const TPagePainter &, const TFailureReport &, std::string &)
{
    std::abort();
}

const TPrintingModule module{PrintingModuleVersion - 1, printWithDialog};

}  // namespace

extern "C" Q_DECL_EXPORT const TPrintingModule *MirvanePrintingModule()
{
    return &module;
}
