// The formula sheet printed through Qt's print dialog into a PDF file ("Печать в файл (PDF)"):
// one A4 page holding the sheet on show at the best resolution installed, fitted to the printable
// area keeping its proportions, centred. Read back with poppler-utils.

#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/context_menu.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/print_dialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The rectangle of the pixels that are not white.
QRect inkOf(const QImage &page)
{
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) < 240 || qGreen(p) < 240 || qBlue(p) < 240)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

class FormulaPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sheets.isValid() && printed.isValid());
        for (int n = 1; n <= 15; ++n)
            WriteBytes(sheets.filePath(QString("matematic%1.jpg").arg(n)),
                       MakeJpeg(QSize(110, 60), QColor(200, 40, 40)));
        // Sheet 3 also at twice the resolution, in another colour.
        WriteBytes(sheets.filePath("matematic3@2x.jpg"), MakeJpeg(QSize(220, 120), QColor(40, 160, 40)));
        page.SetFormulaFolder(sheets.path() + "/");
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    void click(const char *name) { page.findChild<QToolButton *>(name)->click(); }
    QWidget *picture() { return page.findChild<QWidget *>("Image_Formuls"); }

    QTemporaryDir sheets, printed;
    FormulaSheetPage page{nullptr};
    ModalBoxCloser closer;
    std::vector<SeenPrintDialog> dialogs;
};

TEST_F(FormulaPrintTest, TheSheetOnShowIsPrintedSharpestFittedAndCentred)
{
    const struct {
        const char *step;
        std::function<void()> show;
        QSize printed;  // the picture the PDF holds
        bool solid;     // the picture is one colour, so its ink is where it lies on the page
    } cases[] = {
        {"the start picture", [] {}, QSize(884, 600), false},
        {"sheet 3 with its sharper picture", [this] { click("Button_log"); }, QSize(220, 120), true},
        {"sheet 4 without one", [this] { click("Button_img4"); }, QSize(110, 60), true},
        {"sheet 3 whose sharper picture went missing",
         [this] {
             click("Button_log");
             QFile::remove(sheets.filePath("matematic3@2x.jpg"));
         },
         QSize(110, 60), true},
        {"sheet 5 whose file went missing: the picture on show",
         [this] {
             click("trigonom_Button");
             QFile::remove(sheets.filePath("matematic5.jpg"));
         },
         QSize(110, 60), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        c.show();
        const QString file = printed.filePath(QString::fromUtf8(c.step) + ".pdf");
        dialogs.clear();
        closer.onOtherModal = AnswerPrintDialog({file, false, false}, dialogs);
        EXPECT_TRUE(ChooseFromContextMenu(picture(), "Печать…").chosen);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, "Печать");
        EXPECT_TRUE(closer.boxes().empty());
        EXPECT_EQ(PdfInfo(file, "Pages"), "1");
        EXPECT_TRUE(PdfInfo(file, "Page size").contains("(A4)")) << PdfInfo(file, "Page size").toStdString();
        EXPECT_EQ(PdfImageSizes(file), QList<QSize>{c.printed});
        if (!c.solid)
            continue;
        // At 72 dpi the page is 595 × 842 pixels; Qt's printable area leaves 3.53 mm (10 pixels)
        // on every side. The sheet fills its width and lies midway down.
        const QImage rendered = PdfPage(file, 72);
        ASSERT_EQ(rendered.size(), QSize(595, 842));
        const QRect ink = inkOf(rendered);
        EXPECT_NEAR(ink.left(), rendered.width() - 1 - ink.right(), 2);
        EXPECT_NEAR(ink.top(), rendered.height() - 1 - ink.bottom(), 2);
        EXPECT_NEAR(ink.width(), 595 - 2 * 10, 2);
        EXPECT_NEAR(double(ink.width()) / ink.height(), 110.0 / 60.0, 0.03);
    }
}

TEST_F(FormulaPrintTest, CtrlPPrintsFromAnywhereOnThePage)
{
    for (const char *focus : {"Image_Formuls", "Button_Next"}) {
        SCOPED_TRACE(focus);
        dialogs.clear();
        closer.onOtherModal = AnswerPrintDialog({}, dialogs);
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QWidget *widget = page.findChild<QWidget *>(focus);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_P, Qt::ControlModifier);
        QTest::qWait(50);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_TRUE(closer.boxes().empty());
        EXPECT_TRUE(QDir(printed.path()).isEmpty());
    }
}

}  // namespace
