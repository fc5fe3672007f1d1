/*
 * Builds the main window and compares its pages, sizes, menus and keyboard handling with fixed
 * values, then runs the whole program start-up and ends it from inside. Controls are looked up by
 * object name through findChild, so a renamed control fails here even when the window looks the
 * same. The window tests make their own TForm1 on the stack, while the start-up test goes through
 * RunMirvane and reads the globals Form1, AboutBox and Application.
 */
#include "app/about_box.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "platform/application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MainWindow, HasItsFourPagesWithTheDiscriminantInFront)
{
    // Declared before the form so that it is destroyed after it: the folder stays on disk for the
    // form's whole life.
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Mirvane");
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    // The ASSERT checks stop the test before a null pointer is used or a missing page is indexed;
    // the EXPECT checks let it go on.
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 4);
    const char *names[] = {"Graphics_page", "phormuls_page", "Diskriminant", "kalkulator"};
    const char *captions[] = {"Графики", "Формулы", "Дискриминант", "Калькулятор"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
    }
    EXPECT_EQ(pages->currentWidget()->objectName(), "Diskriminant");
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(75, 155, 203));
    EXPECT_EQ(form.font().family(), "Times New Roman");
    EXPECT_EQ(form.font().pixelSize(), 16);
    EXPECT_FALSE(form.windowIcon().isNull());

    form.show();
    EXPECT_EQ(pages->size(), QSize(648, 393));
    EXPECT_EQ(form.centralWidget(), pages);
    // The tab widget's stack lays out only the page in front, so each page is made current before
    // its size is read.
    for (int i = 0; i < 4; ++i) {
        pages->setCurrentIndex(i);
        EXPECT_EQ(pages->widget(i)->size(), QSize(640, 359)) << i;
    }
}

// Auto size: the window is its page control under the menu bar. It keeps that size whatever size
// is asked for, and follows the menu bar when the desktop font changes its height.
TEST(MainWindow, KeepsTheSizeOfItsContents)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    auto *bar = form.findChild<QMenuBar *>("MainMenu");
    // The height is taken from the real menu bar because it depends on the font: a bar 22 pixels
    // high gives 648 x 415.
    const QSize contents(648, bar->height() + 393);
    EXPECT_EQ(form.size(), contents);
    EXPECT_EQ(form.minimumSize(), contents);
    EXPECT_EQ(form.maximumSize(), contents);

    // The requests are smaller or larger in width, in height or in both, so neither limit can hold
    // by chance.
    const QSize asked[] = {{127, 52}, {648, 300}, {500, 441}, {658, 441}, {1000, 800}, {648, 1000}};
    for (const QSize &size : asked) {
        form.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(form.size(), contents) << size.width() << " x " << size.height();
        EXPECT_EQ(pages->geometry(), QRect(0, bar->height(), 648, 393));
    }

    QFont larger = bar->font();
    larger.setPixelSize(40);
    bar->setFont(larger);
    QApplication::processEvents();
    // contents.height() - 393 is the bar's old height. The bar must really have grown, or the two
    // checks below would pass without the window following anything.
    EXPECT_GT(bar->height(), contents.height() - 393);
    EXPECT_EQ(form.size(), QSize(648, bar->height() + 393));
    EXPECT_EQ(pages->geometry(), QRect(0, bar->height(), 648, 393));
}

TEST(MainWindow, MenuOffersExitAndAbout)
{
    TForm1 form;
    auto *bar = form.findChild<QMenuBar *>("MainMenu");
    ASSERT_TRUE(bar);
    auto *file = form.findChild<QMenu *>("File_menu");
    auto *about = form.findChild<QMenu *>("About_main_menu");
    // findChild gives null when no child has that name and type, so both menus are checked before
    // use.
    ASSERT_TRUE(file && about);
    EXPECT_EQ(file->title(), "Файл");
    EXPECT_EQ(about->title(), "About");
    EXPECT_EQ(file->menuAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    ASSERT_EQ(file->actions().size(), 1);
    EXPECT_EQ(file->actions()[0]->objectName(), "Exit_menu");
    EXPECT_EQ(file->actions()[0]->text(), "Выход");
    ASSERT_EQ(about->actions().size(), 1);
    EXPECT_EQ(about->actions()[0]->objectName(), "About_menu");
    EXPECT_EQ(about->actions()[0]->text(), "About");
}

// Ctrl+A belongs to the "Файл" menu and has no visible effect, except in a text field, which keeps
// its own Ctrl+A and selects its text: "12", Ctrl+A, "3" leaves "3" in a field, and on the
// calculator's display, where the digits are calculator keys, "123".
TEST(MainWindow, CtrlASelectsAllInATextFieldAndHasNoVisibleEffectElsewhere)
{
    const struct {
        const char *page;
        const char *focus;
        const char *shows;  // the control whose text is read
        // For "Graph" the keys go to one control and another is read: the test never writes to
        // a_txt, so its "1" must survive the typing.
        const char *after;
    } cases[] = {
        {"Diskriminant", "Disk_a", "Disk_a", "3"}, {"Diskriminant", "Disk_x1", "Disk_x1", "3"},
        {"Graphics_page", "b_txt", "b_txt", "3"},  {"Graphics_page", "combo_func", "combo_func", "3"},
        {"Graphics_page", "Graph", "a_txt", "1"},  {"kalkulator", "pole", "pole", "123"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        // A new form for each case keeps text typed in one from reaching the next.
        QTemporaryDir folder;
        TForm1 form(nullptr, folder.path() + "/");
        form.show();
        form.activateWindow();
        // focusWidget() reports a widget only in the active window, so the focus check below needs
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto *pages = form.findChild<QTabWidget *>("PageControl1");
        pages->setCurrentWidget(form.findChild<QWidget *>(c.page));
        QWidget *focus = form.findChild<QWidget *>(c.focus);
        ASSERT_NE(focus, nullptr);
        focus->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        // Starting text is cleared so that the result comes from the keys alone: "12" is selected
        // by Ctrl+A and "3" replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            edit->setText("");
        if (auto *list = qobject_cast<QComboBox *>(focus))
            list->setEditText("");
        QTest::keyClicks(focus, "12");
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        // Neither an opened menu nor a highlighted menu bar entry may be left by the shortcut.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(form.findChild<QMenuBar *>("MainMenu")->activeAction(), nullptr);
        QTest::keyClick(focus, Qt::Key_3);
        QObject *shows = form.findChild<QObject *>(c.shows);
        // Stays empty if the control is none of the three kinds below, which fails the comparison
        // because no expected text is empty.
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(shows))
            text = edit->text();
        else if (auto *list = qobject_cast<QComboBox *>(shows))
            text = list->currentText();
        else if (auto *label = qobject_cast<QLabel *>(shows))
            text = label->text();
        EXPECT_EQ(text, c.after);
    }
}

// Runs the whole start-up, lets `act` end it from inside the message loop, and returns the exit code.
int runAndEnd(const std::function<void(TForm1 *)> &act)
{
    QTemporaryDir folder;
    // Queued before RunMirvane, which returns only once the message loop has ended. Capturing by
    // reference is sound because this function's locals live until then. The lambda returns void,
    // as ASSERT_TRUE requires.
    QTimer::singleShot(50, [&] {
        ASSERT_TRUE(Form1);
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(AboutBox && !AboutBox->isVisible());
        EXPECT_EQ(Application->Title, "Mirvane");
        act(Form1);
    });
    return RunMirvane(folder.path() + "/");
}

// The start-up runs twice in one process, so the second run also shows that the first left nothing
// behind that stops a new one.
TEST(StartUp, ExitMenuAndCloseButtonBothEndWithExitCodeZero)
{
    EXPECT_EQ(runAndEnd([](TForm1 *form) { form->findChild<QAction *>("Exit_menu")->trigger(); }), 0);
    EXPECT_EQ(runAndEnd([](TForm1 *form) { form->close(); }), 0);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Application->Title, "Mirvane");  // the test's own application object is back
}

}  // namespace
