/*
 * Fits a size into an area by proportion, and hands a print job to the separately loaded printing
 * module. Loading and printing report failure as text, which becomes an Exception only here, on
 * the program's side.
 */
#include "platform/pictures/printing.h"

#include "platform/application.h"
#include "platform/numbers/errors.h"
#include "platform/pictures/printing_module.h"

#include <string>

QRectF FittedInto(const QSizeF &size, const QRectF &area)
{
    if (size.isEmpty() || area.isEmpty())
        return {};
    // A 200 by 100 size in a 100 by 100 area becomes 100 by 50, starting 25 below the top.
    const QSizeF fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
}

void PrintWithDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint)
{
    std::string failure;
    const TPrintingModule *module = LoadPrintingModule(PrintingModulePath(), failure);
    if (!module)
        throw Exception("Не удалось напечатать: " + failure);
    const TFailureReport showFailure = [](const std::string &message) {
        if (Application)
            Application->ShowException(Exception(message));
    };
    if (!module->printWithDialog(parent, documentName, paint, showFailure, failure))
        throw Exception(failure);
}
