#pragma once
// What the program and its printing module share. The module holds everything that needs Qt's
// PrintSupport (printer_page.h); the program loads it on its first print and calls it through the
// table below.

#include "platform/pictures/page_painter.h"

#include <QString>

#include <functional>
#include <string>

// The module's file name.
inline constexpr char PrintingModuleFile[] = "libmirvane_printing.so";

// The module's folder relative to the program's own: each program that prints is built with its
// own (cmake/printing_module.cmake; a program built without it does not link). Installed, the
// module is in lib/<architecture>/mirvane beside the program's bin folder, and the program's build
// keeps that layout.
extern const char PrintingModuleFolder[];

// The module of this program: PrintingModuleFile in PrintingModuleFolder, from the program's
// folder; empty when the program's folder is not known (no application object).
std::string PrintingModulePath();

// The function the module exports, by name: it returns the module's table.
inline constexpr char PrintingModuleEntry[] = "MirvanePrintingModule";

// Raised with each change of the table or of the types its functions take, so that a module of
// another build of the program is refused rather than called.
inline constexpr int PrintingModuleVersion = 1;

// Shows a failure to the user without ending what is going on.
using TFailureReport = std::function<void(const std::string &message)>;

class QWidget;

struct TPrintingModule {
    int version;
    // PrintWithDialog's work (printing.h): true when the page was printed or the dialog
    // cancelled; otherwise false, with the Russian reason in `failure`. Raises nothing; a failure
    // while the preview prints goes to `report`, and the preview stays open.
    bool (*printWithDialog)(QWidget *parent, const QString &documentName, const TPagePainter &paint,
                            const TFailureReport &report, std::string &failure);
};

// The table of the module at `path`, loaded once and kept for the rest of the process; null, with
// the Russian reason in `failure`, when it cannot be loaded or is not a printing module of this
// version, or `path` is empty. A failed load is tried again at the next call.
const TPrintingModule *LoadPrintingModule(const std::string &path, std::string &failure);
