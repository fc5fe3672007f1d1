// The whole program on a real X display (Xvfb): started as main() starts it, every page brought
// to the front with its tab, the About box opened and closed, a formula sheet loaded, and the
// window closed through the window system's close request, as its close button does. Under the
// sanitizers this also checks what only a real display loads (X, D-Bus, input methods).

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "pages/formula_sheet/formula_page.h"
#include "tests/support/test_pictures.h"
#include "tests/support/modal_boxes.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

TEST(WholeProgram, StartsShowsEveryPageAndClosesThroughTheWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test through run_on_xvfb.sh";
    QTemporaryDir folder;
    WriteBytes(folder.filePath("matematic2.jpg"), MakeJpeg(QSize(120, 80)));

    ModalBoxCloser closer;  // closes the About box (and any error box, which is then a failure)
    bool aboutShown = false;
    closer.onOtherModal = [&](QWidget *modal) {
        aboutShown = modal == AboutBox;
        modal->close();
    };
    QStringList fronts;
    bool sheetShown = false;
    bool driven = false;
    QTimer::singleShot(0, [&] {
        TForm1 *window = Form1;
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 60000));  // a loaded machine is slow
        auto *tabs = window->findChild<QTabWidget *>("PageControl1");
        ASSERT_NE(tabs, nullptr);
        fronts << tabs->currentWidget()->objectName();
        for (int i = 0; i < tabs->count(); ++i) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            QTest::qWait(50);
            fronts << tabs->currentWidget()->objectName();
            if (tabs->currentWidget() == window->phormuls_page()) {
                QTest::mouseClick(window->phormuls_page()->findChild<QToolButton *>("Button_img2"),
                                  Qt::LeftButton);
                sheetShown = window->phormuls_page()->img_number == 2;
            }
        }
        window->findChild<QAction *>("About_menu")->trigger();
        QTest::qWait(20);
        driven = true;
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window->windowHandle());
    });
    EXPECT_EQ(RunMirvane(folder.path() + "/"), 0);
    EXPECT_TRUE(driven);
    EXPECT_EQ(fronts,
              (QStringList{"Diskriminant", "Graphics_page", "phormuls_page", "Diskriminant", "kalkulator"}));
    EXPECT_TRUE(sheetShown);
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(closer.boxes().empty()) << closer.boxes().front().text.toStdString();
}

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication qt(argc, argv);  // as main() makes it; RunMirvane makes the application object
    QApplication::setStyle(QStringLiteral("Fusion"));
    return RUN_ALL_TESTS();
}
