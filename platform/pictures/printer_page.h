#pragma once
// The printing module's work: one page printed through Qt's print dialog and its preview.

#include "platform/pictures/printing_module.h"

class QPrinter;

// A printer for `documentName`, high resolution, A4 portrait: what the print dialog starts with.
void SetUpPrinter(QPrinter &printer, const QString &documentName);

// Prints the page on `printer` as it is set up; raises Exception, in Russian, when the printer
// cannot be started or reports a failure.
void PrintPage(QPrinter &printer, const TPagePainter &paint);

// PrintWithDialog's dialog and preview (printing.h); raises Exception as PrintPage does. A failure
// while the preview prints goes to `report`.
void PrintThroughDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint,
                        const TFailureReport &report);
