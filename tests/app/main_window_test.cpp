/*
 * Checks the main window built all at once, then the whole start-up and its end. The window tests
 * each make their own TForm1 on the stack and reach its controls by object name, so those names
 * are part of what is checked. The start-up test makes no window itself: runAndEnd lets RunMirvane
 * fill the globals Form1, AboutBox and Application and acts on them from a timer while the message
 * loop runs.
 */
#include "app/about_box.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "platform/application.h"

#include <QAction>
#include <QApplication>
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
    // Declared before the form, so the folder is removed only after the form that was given its
    // path is destroyed.
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Mirvane");
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    ASSERT_TRUE(pages);
    // Stops the test on a wrong count, because the loop below dereferences widget(i), which is
    // null past the last page.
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
    for (int i = 0; i < 4; ++i) {
        // A stacked widget gives its geometry to the current page only, so each page is brought to
        // the front before it is measured. The tabs and frame take 8 of the 648 pixels across and
        // 34 of the 393 down, leaving 640 x 359.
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
    // The bar's height depends on the font, so it is measured: a bar 25 pixels high gives 648 x
    // 418. Equal minimum and maximum sizes are what hold the window there.
    const QSize contents(648, bar->height() + 393);
    EXPECT_EQ(form.size(), contents);
    EXPECT_EQ(form.minimumSize(), contents);
    EXPECT_EQ(form.maximumSize(), contents);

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
    // `contents` still holds the size from before the font change, so taking 393 from its height
    // gives the old bar height.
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

TEST(MainWindow, CtrlAHasNoVisibleEffect)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    // Key shortcuts and focus work only in an active window; without this wait the check could
    // pass with the shortcut never tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *edit = form.findChild<QLineEdit *>("Disk_a");
    edit->setFocus();
    edit->setText("12");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_3);
    // Had Ctrl+A selected the text, the 3 would have replaced it.
    EXPECT_EQ(edit->text(), "123");
    // Ctrl+A is also the shortcut of the File menu's own action, so that menu must not have popped
    // up either.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Runs the whole start-up, lets `act` end it from inside the message loop, and returns the exit code.
int runAndEnd(const std::function<void(TForm1 *)> &act)
{
    QTemporaryDir folder;
    // Armed before RunMirvane, which blocks, so it fires only once the message loop is running.
    // Capturing `act` by reference holds because this function does not return until that loop has
    // ended.
    QTimer::singleShot(50, [&] {
        ASSERT_TRUE(Form1);
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(AboutBox && !AboutBox->isVisible());
        EXPECT_EQ(Application->Title, "Mirvane");
        act(Form1);
    });
    return RunMirvane(folder.path() + "/");
}

TEST(StartUp, ExitMenuAndCloseButtonBothEndWithExitCodeZero)
{
    // Two complete start-ups in one process, so the first must leave nothing behind that hinders
    // the second.
    EXPECT_EQ(runAndEnd([](TForm1 *form) { form->findChild<QAction *>("Exit_menu")->trigger(); }), 0);
    EXPECT_EQ(runAndEnd([](TForm1 *form) { form->close(); }), 0);
    // The global is null again after the run and does not point at a destroyed window.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Application->Title, "Mirvane");  // the test's own application object is back
}

}  // namespace
