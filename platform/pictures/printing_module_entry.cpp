// The printing module's one exported function: its table for the program (printing_module.h).

#include "platform/pictures/printer_page.h"

#include <QtGlobal>

#include <new>

namespace {

bool printWithDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint,
                     const TFailureReport &report, std::string &failure)
{
    // The failure goes back as text: nothing is thrown across the module's edge.
    try {
        PrintThroughDialog(parent, documentName, paint, report);
        return true;
    } catch (const std::bad_alloc &) {
        failure = "Недостаточно памяти";
    } catch (const std::exception &error) {
        failure = error.what();
    }
    return false;
}

const TPrintingModule module{PrintingModuleVersion, printWithDialog};

}  // namespace

extern "C" Q_DECL_EXPORT const TPrintingModule *MirvanePrintingModule()
{
    return &module;
}
