#include "platform/pictures/printer_page.h"

#include "platform/numbers/errors.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <new>
#include <string>

namespace {

bool toFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

std::string whereTo(const QPrinter &printer)
{
    if (toFile(printer))
        return "в файл «" + QDir::toNativeSeparators(printer.outputFileName()).toStdString() + "»";
    if (printer.printerName().isEmpty())
        return "на принтере";
    return "на принтере «" + printer.printerName().toStdString() + "»";
}

[[noreturn]] void failed(const QPrinter &printer, const std::string &why)
{
    throw Exception("Не удалось напечатать " + whereTo(printer) + ": " + why);
}

}  // namespace

void SetUpPrinter(QPrinter &printer, const QString &documentName)
{
    printer.setDocName(documentName);
    printer.setCreator(QStringLiteral("Mirvane"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // With no printer the dialog can only print to a file: it suggests one named after the
    // document in the user's documents folder (else the home folder), not the folder alone.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QDir folder(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents
                                                                               : QDir::homePath());
        printer.setOutputFileName(folder.filePath(documentName + QStringLiteral(".pdf")));
    }
}

void PrintPage(QPrinter &printer, const TPagePainter &paint)
{
    // Without a file to print into, Qt prints into a PDF file only when no printer is there.
    if (!toFile(printer) && (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()))
        failed(printer, "принтер недоступен");
    QPainter painter;
    if (!painter.begin(&printer))
        failed(printer, toFile(printer) ? "файл не удалось открыть для записи" : "принтер не отвечает");
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A printer that makes its copies itself is told their number; otherwise each is a page.
    const int pages = printer.supportsMultipleCopies() ? 1 : std::clamp(printer.copyCount(), 1, 999);
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            break;
        paint(painter, area);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        failed(printer, "печать прервана");
}

void PrintThroughDialog(QWidget *parent, const QString &documentName, const TPagePainter &paint,
                        const TFailureReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The preview takes the settings as the dialog holds them: the dialog is accepted first, which
    // hands them to the printer, and the preview is shown instead of printing.
    bool preview = false;
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *show = buttons->addButton(QStringLiteral("Предварительный просмотр"),
                                               QDialogButtonBox::ActionRole);
        show->setObjectName(QStringLiteral("print_preview"));
        QObject::connect(show, &QPushButton::clicked, &dialog, [&] {
            preview = true;
            dialog.accept();
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!preview) {
        PrintPage(printer, paint);
        return;
    }
    QPrintPreviewDialog previewDialog(&printer, parent);
    previewDialog.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    QObject::connect(&previewDialog, &QPrintPreviewDialog::paintRequested, &previewDialog,
                     [&](QPrinter *target) {
                         // A failure while the preview prints is shown, not thrown through Qt's signal.
                         try {
                             PrintPage(*target, paint);
                         } catch (const std::bad_alloc &) {
                             report("Недостаточно памяти");
                         } catch (const std::exception &error) {
                             report(error.what());
                         }
                     });
    previewDialog.exec();
}
