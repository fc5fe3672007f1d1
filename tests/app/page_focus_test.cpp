// Where the keyboard focus goes when a page comes to the front: back to the control of that page
// that had it when the page was left; to the page's own target on its first showing or when none
// of its controls had it; and it stays on the tab bar when the page was chosen there with the
// arrow keys. Each way is tried with each way of choosing a page: a click on its tab, Ctrl+Tab
// from inside a page, the arrow keys on the focused tab bar.

#include "app/main_window.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Choice { Mouse, CtrlTab, Arrows };
enum class Before { FirstShowing, FieldFocused, NothingFocused };

const char *name(Choice choice)
{
    switch (choice) {
    case Choice::Mouse: return "click on the tab";
    case Choice::CtrlTab: return "Ctrl+Tab";
    case Choice::Arrows: return "arrow keys on the tab bar";
    }
    return "";
}

const char *name(Before before)
{
    switch (before) {
    case Before::FirstShowing: return "first showing";
    case Before::FieldFocused: return "after a field was focused";
    case Before::NothingFocused: return "after nothing was focused";
    }
    return "";
}

struct PageCase {
    int page;
    const char *target;  // takes the focus on the first showing
    const char *field;   // a control the user focuses; the target where the page has no other
};

constexpr int startPage = 2;  // Дискриминант, in front when the window is first shown

const PageCase pageCases[] = {
    {0, "Graph", "b_txt"},
    {1, "Image_Formuls", "Image_Formuls"},
    {2, "Disk_a", "Disk_c"},
    {3, "pole", "pole"},
};

class PageFocus : public ::testing::Test {
protected:
    // A new window, shown and active, with the start page in front.
    void start()
    {
        form = std::make_unique<TForm1>(nullptr, folder.path() + "/");
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        pages = form->findChild<QTabWidget *>("PageControl1");
        tabs = pages->tabBar();
    }

    QWidget *control(const char *objectName) const { return form->findChild<QWidget *>(objectName); }

    // Brings `page` to the front the way `choice` says, starting from where the focus is.
    void choose(int page, Choice choice)
    {
        switch (choice) {
        case Choice::Mouse: QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center()); break;
        case Choice::CtrlTab:
            for (int step = 0; step < pages->count() && pages->currentIndex() != page; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            }
            break;
        case Choice::Arrows:
            tabs->setFocus(Qt::BacktabFocusReason);
            for (int step = 0; step < pages->count() && pages->currentIndex() != page; ++step) {
                QTest::keyClick(tabs, pages->currentIndex() < page ? Qt::Key_Right : Qt::Key_Left);
            }
            break;
        }
        ASSERT_EQ(pages->currentIndex(), page);
    }

    // No control of a page behind the front one holds the focus.
    void expectNoFocusBehind() const
    {
        QWidget *focus = QApplication::focusWidget();
        for (int page = 0; page < pages->count(); ++page) {
            if (page != pages->currentIndex()) {
                EXPECT_FALSE(pages->widget(page)->isAncestorOf(focus)) << "page " << page;
            }
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    QTabWidget *pages = nullptr;
    QTabBar *tabs = nullptr;
};

TEST_F(PageFocus, GoesBackWhereTheUserLeftItOrToThePagesTarget)
{
    for (const PageCase &page : pageCases) {
        for (Before before : {Before::FirstShowing, Before::FieldFocused, Before::NothingFocused}) {
            for (Choice choice : {Choice::Mouse, Choice::CtrlTab, Choice::Arrows}) {
                SCOPED_TRACE(::testing::Message()
                             << "page " << page.page << ", " << name(before) << ", " << name(choice));
                start();
                const int other = page.page == 0 ? 1 : 0;  // a page to go to between the visits
                QWidget *expected = control(page.target);
                if (before == Before::FirstShowing) {
                    if (page.page != startPage) {
                        // Leave the start page from its field, so that Ctrl+Tab works from inside a page.
                        control("Disk_b")->setFocus(Qt::MouseFocusReason);
                        choose(page.page, choice);
                    }
                } else {
                    choose(page.page, Choice::Mouse);
                    if (before == Before::FieldFocused) {
                        control(page.field)->setFocus(Qt::MouseFocusReason);
                        expected = control(page.field);
                    } else {
                        tabs->setFocus(Qt::BacktabFocusReason);  // the user steps out of the page
                    }
                    choose(other, Choice::Mouse);
                    expectNoFocusBehind();
                    // The other page's own control holds the focus when Ctrl+Tab is pressed.
                    control(pageCases[other].target)->setFocus(Qt::MouseFocusReason);
                    choose(page.page, choice);
                }
                if (choice == Choice::Arrows && !(before == Before::FirstShowing && page.page == startPage))
                    expected = tabs;
                EXPECT_EQ(QApplication::focusWidget(), expected)
                    << "focus on "
                    << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                                    : "nothing");
                expectNoFocusBehind();
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

}  // namespace
