// Printing one page: where it lands on the page, what a printer that cannot print says, and the
// copies a PDF file gets.

#include "platform/numbers/errors.h"
#include "platform/pictures/printing.h"
#include "tests/support/pdf_reading.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(Printing, FittedIntoKeepsTheProportionsAndCentres)
{
    const struct {
        QSizeF size;
        QRectF area;
        QRectF fitted;
    } cases[] = {
        {{440, 359}, {0, 0, 880, 1436}, {0, 359, 880, 718}},   // as wide as the area
        {{200, 100}, {10, 20, 100, 400}, {10, 195, 100, 50}},  // offset area
        {{100, 400}, {0, 0, 800, 800}, {300, 0, 200, 800}},    // as high as the area
        {{50, 50}, {0, 0, 10, 10}, {0, 0, 10, 10}},            // made smaller
        {{0, 50}, {0, 0, 10, 10}, {}},                         // nothing to fit
        {{50, 50}, {0, 0, 0, 10}, {}},                         // nowhere to fit it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(FittedInto(c.size, c.area), c.fitted);
    }
}

std::string failureOf(QPrinter &printer)
{
    try {
        PrintPage(printer, [](QPainter &painter, const QRectF &area) { painter.fillRect(area, Qt::blue); });
    } catch (const Exception &error) {
        return error.what();
    }
    return "<printed>";
}

// One message in Russian for each way a printer fails, and no file where a file was asked for.
TEST(Printing, APrinterThatCannotPrintSaysSo)
{
    QTemporaryDir folder;
    QFile notAFolder(folder.filePath("notes"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString intoAFile = folder.filePath("notes/plot.pdf");
    const struct {
        const char *name;
        std::function<void(QPrinter &)> setUp;
        std::string message;
    } cases[] = {
        {"a printer that is not there",
         [](QPrinter &p) {
             p.setOutputFileName(QString());  // a printer, not a file
             p.setPrinterName("Нет такого принтера");
         },
         // Qt forgets the name of a printer it does not know.
         "Не удалось напечатать на принтере: принтер недоступен"},
        {"a file in a folder that is a file",
         [&](QPrinter &p) {
             p.setOutputFormat(QPrinter::PdfFormat);
             p.setOutputFileName(intoAFile);
         },
         "Не удалось напечатать в файл «" + intoAFile.toStdString()
             + "»: файл не удалось открыть для записи"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, "Графики функций");
        c.setUp(printer);
        EXPECT_EQ(failureOf(printer), c.message);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"notes"});
    }
}

// A PDF file makes no copies itself: each copy is a page.
TEST(Printing, ACopyIsAPageOfAPdfFile)
{
    QTemporaryDir folder;
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        const QString file = folder.filePath(QString("copies %1.pdf").arg(copies));
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, "Лист формул 5");
        printer.setOutputFileName(file);
        printer.setCopyCount(copies);
        EXPECT_EQ(failureOf(printer), "<printed>");
        EXPECT_EQ(PdfInfo(file, "Pages"), QString::number(copies));
        EXPECT_TRUE(PdfInfo(file, "Page size").contains("(A4)"));
        EXPECT_EQ(PdfInfo(file, "Title"), "Лист формул 5");
    }
}

}  // namespace
