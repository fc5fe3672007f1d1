// The main window as the program makes it, with the pages that are not in front built after its
// first frame: until then they are empty, a page shown or asked for is built at once, the plot
// has FormCreate's range before its page is first shown, and every page ends up as the window
// built all at once shows it, pixel for pixel.

#include "app/main_window.h"
#include "pages/calculator/calculator_page.h"
#include "pages/formula_sheet/formula_page.h"
#include "pages/plotter/graphics_page.h"
#include "plot/agraph.h"
#include "platform/buildable_page.h"

#include <QApplication>
#include <QEventLoop>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QTabWidget *pagesOf(TForm1 &window)
{
    return window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
}

// The three pages not in front, as the page control holds them (not through the accessors,
// which build them).
std::vector<BuildablePage *> laterPages(TForm1 &window)
{
    std::vector<BuildablePage *> later;
    for (const int index : {0, 1, 3})
        later.push_back(qobject_cast<BuildablePage *>(pagesOf(window)->widget(index)));
    return later;
}

bool allBuilt(TForm1 &window)
{
    for (BuildablePage *page : laterPages(window))
        if (!page->IsBuilt())
            return false;
    return true;
}

// Runs a real event loop, which falls idle as the program's does (processEvents never does),
// until every page is built or ten seconds have passed.
bool waitUntilBuilt(TForm1 &window)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (allBuilt(window))
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return allBuilt(window);
}

TEST(PageBuilding, WithTheWindowEveryPageIsBuiltAtOnce)
{
    QTemporaryDir folder;
    TForm1 window(nullptr, folder.path() + "/");
    for (BuildablePage *page : laterPages(window)) {
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsBuilt()) << page->objectName().toStdString();
    }
    EXPECT_NE(window.findChild<QToolButton *>(QStringLiteral("Button_Next")), nullptr);
}

TEST(PageBuilding, AfterTheFirstFrameThePagesAreBuiltOneByOne)
{
    QTemporaryDir folder;
    TForm1 window(nullptr, folder.path() + "/", PageBuilding::AfterFirstFrame);
    for (BuildablePage *page : laterPages(window)) {
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->IsBuilt()) << page->objectName().toStdString();
    }
    EXPECT_EQ(window.findChild<QToolButton *>(QStringLiteral("Button_Next")), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(waitUntilBuilt(window));
    EXPECT_EQ(pagesOf(window)->currentWidget()->objectName(), "Diskriminant");
}

TEST(PageBuilding, APageShownOrAskedForBeforeItIsBuiltIsBuiltAtOnce)
{
    QTemporaryDir folder;
    {
        TForm1 window(nullptr, folder.path() + "/", PageBuilding::AfterFirstFrame);
        window.show();  // no event is handled: the first frame is not drawn yet
        pagesOf(window)->setCurrentIndex(1);
        auto *next = window.findChild<QToolButton *>(QStringLiteral("Button_Next"));
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isVisible());
        EXPECT_FALSE(laterPages(window)[0]->IsBuilt());
    }
    {
        TForm1 window(nullptr, folder.path() + "/", PageBuilding::AfterFirstFrame);
        // The plot's range of FormCreate is there as soon as its page is.
        EXPECT_EQ(window.Graphics_page()->Graph()->minX(), -10.0);
        EXPECT_EQ(window.Graphics_page()->Graph()->maxX(), 10.0);
        EXPECT_NE(window.findChild<QWidget *>(QStringLiteral("Graph")), nullptr);
        EXPECT_NE(window.kalkulator()->findChild<QWidget *>(QStringLiteral("pole")), nullptr);
    }
}

// A page built by its first showing still gives the focus to what a screen reader follows, as
// the page built beforehand does.
TEST(PageBuilding, APageBuiltByItsShowingHoldsTheFocusOnItsTarget)
{
    QTemporaryDir folder;
    const struct {
        int page;
        int later;  // its place in laterPages()
        const char *target;
    } fronts[] = {{3, 2, "pole"}, {1, 1, "Image_Formuls"}, {0, 0, "Graph"}};
    for (const auto &front : fronts) {
        SCOPED_TRACE(front.target);
        TForm1 window(nullptr, folder.path() + "/", PageBuilding::AfterFirstFrame);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_FALSE(laterPages(window)[front.later]->IsBuilt());
        QTabBar *tabs = pagesOf(window)->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(front.page).center());
        ASSERT_EQ(pagesOf(window)->currentIndex(), front.page);
        EXPECT_EQ(QApplication::focusWidget(), window.findChild<QWidget *>(front.target));
    }
}

// The window with page `index` in front, grabbed once it is on the screen.
QImage pageInFront(TForm1 &window, int index)
{
    window.show();
    pagesOf(window)->setCurrentIndex(index);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    return window.grab().toImage();
}

// The same pixels whichever way the window was built: with the window, when the page is brought
// to the front before the first frame (built while on show), and after the first frame.
TEST(PageBuilding, EveryPageLooksTheSameWhenBuiltLater)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/";
    for (const int index : {0, 1, 3}) {
        SCOPED_TRACE(index);
        QImage atOnce;
        {
            TForm1 window(nullptr, path);
            atOnce = pageInFront(window, index);
        }
        {
            TForm1 window(nullptr, path, PageBuilding::AfterFirstFrame);
            EXPECT_TRUE(pageInFront(window, index) == atOnce) << "built when shown";
        }
        {
            TForm1 window(nullptr, path, PageBuilding::AfterFirstFrame);
            window.show();
            ASSERT_TRUE(waitUntilBuilt(window));
            EXPECT_TRUE(pageInFront(window, index) == atOnce) << "built after the first frame";
        }
    }
}

}  // namespace
