#pragma once
// Printing one page through Qt's print dialog, with a preview.
//
// Everything that needs Qt's PrintSupport lives in a module of its own (printing_module.h), loaded
// on the first print: starting the program neither loads nor links that library.

#include "platform/pictures/page_painter.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QWidget;

// The largest rectangle of `size`'s proportions inside `area`, centred in it; empty for an empty size.
QRectF FittedInto(const QSizeF &size, const QRectF &area);

// Opens Qt's print dialog (in Russian, where Qt's translation is installed) for one page, with a
// button "Предварительный просмотр" that shows the page as it will be printed, with the settings
// the dialog holds; the preview prints from its own print dialog. Cancelling either writes
// nothing. The page is printed as many times as the dialog's copies say. Raises Exception, in
// Russian, when the printing module cannot be loaded, or the printer cannot be started or reports
// a failure; a failure while the preview prints is shown by the failure display, the preview kept.
void PrintWithDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint);
