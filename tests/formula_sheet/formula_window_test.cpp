// The formula page inside the main window: the window hands its folder to the page, and the
// running program's folder is the fixed one.

#include "app/main_window.h"
#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// One test gives the main window a temporary folder and follows it to the page by pressing Next>>
// and looking at the loaded picture; the other checks that a window made without a folder uses the
// fixed one.
TEST(FormulaWindow, ThePageReadsFromTheFolderTheWindowIsGiven)
{
    QTemporaryDir dir;
    // Only file 2 exists, since the page starts at 1 and Next>> asks for 2.
    WriteBytes(dir.filePath("matematic2.jpg"), MakeJpeg(QSize(123, 45)));
    TForm1 window(nullptr, dir.path() + "/");
    FormulaSheetPage *page = window.phormuls_page();
    EXPECT_EQ(page->FormulaFolder(), dir.path() + "/");
    EXPECT_EQ(page->img_number, 1);
    auto *tabs = window.findChild<QTabWidget *>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->indexOf(page), 1);
    EXPECT_EQ(tabs->tabText(1), "Формулы");

    window.show();
    // The page must be the current tab, or its button would be hidden when clicked.
    tabs->setCurrentWidget(page);
    QTest::mouseClick(page->findChild<QToolButton *>("Button_Next"), Qt::LeftButton);
    EXPECT_EQ(page->img_number, 2);
    EXPECT_EQ(page->findChild<TImage *>("Image_Formuls")->Picture()->Graphic().size(), QSize(123, 45));
}

TEST(FormulaWindow, TheProgramsFolderIsTheFixedOne)
{
#ifdef _WIN32
    EXPECT_EQ(FixedFormulaFolder(), "c:\\Mirvane\\image\\");
#else
    EXPECT_EQ(FixedFormulaFolder(), QStringLiteral(MIRVANE_FORMULA_FOLDER));
#endif
    TForm1 window;
    EXPECT_EQ(window.phormuls_page()->FormulaFolder(), FixedFormulaFolder());
}
