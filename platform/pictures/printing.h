#pragma once
// Printing one page through Qt's print dialog, with a preview.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// Paints the page's content into `area`, the printable area in the painter's coordinates.
using TPagePainter = std::function<void(QPainter &painter, const QRectF &area)>;

// The largest rectangle of `size`'s proportions inside `area`, centred in it; empty for an empty size.
QRectF FittedInto(const QSizeF &size, const QRectF &area);

// A printer for `documentName`, high resolution, A4 portrait: what the print dialog starts with.
void SetUpPrinter(QPrinter &printer, const QString &documentName);

// Opens Qt's print dialog (in Russian, where Qt's translation is installed) for one page, with a
// button "Предварительный просмотр" that shows the page as it will be printed, with the settings
// the dialog holds; the preview prints from its own print dialog. Cancelling either writes
// nothing. The page is printed as many times as the dialog's copies say. Raises Exception, in
// Russian, when the printer cannot be started or reports a failure.
void PrintWithDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint);

// Prints the page on `printer` as it is set up; raises Exception as PrintWithDialog does.
void PrintPage(QPrinter &printer, const TPagePainter &paint);
