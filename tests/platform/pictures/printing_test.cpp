// Printing one page: where it lands on the page, what a printer that cannot print says, the
// copies a PDF file gets, and the printing module the program loads on its first print.

#include "platform/numbers/errors.h"
#include "platform/pictures/printer_page.h"
#include "platform/pictures/printing.h"
#include "platform/pictures/printing_module.h"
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

// The program finds its printing module beside itself, and refuses what is not one of this version
// with a reason, never calling it.
TEST(PrintingModule, IsLoadedOnceOrRefusedWithAReason)
{
    std::string failure;
    const TPrintingModule *module = LoadPrintingModule(PrintingModulePath(), failure);
    ASSERT_NE(module, nullptr) << failure;
    EXPECT_EQ(module->version, PrintingModuleVersion);
    EXPECT_EQ(LoadPrintingModule(PrintingModulePath(), failure), module);

    const struct {
        std::string file;
        std::string failure;
    } refused[] = {
        // No program folder to look in.
        {"", "модуль печати не найден: папка программы неизвестна"},
        {"libmirvane_no_such_module.so", "модуль печати «libmirvane_no_such_module.so» не загружается ("},
        // A library, but no printing module.
        {"libm.so.6", "модуль печати «libm.so.6» не подходит к этой версии программы"},
        // A printing module of an earlier version.
        {OLD_PRINTING_MODULE,
         std::string("модуль печати «") + OLD_PRINTING_MODULE + "» не подходит к этой версии программы"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.file);
        failure.clear();
        EXPECT_EQ(LoadPrintingModule(c.file, failure), nullptr);
        EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure);
    }
}

}  // namespace
