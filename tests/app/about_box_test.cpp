#include "app/about_box.h"
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override { AboutBox = &box; }
    void TearDown() override { AboutBox = nullptr; }

    // Opens the box from the menu; `whileShown` runs inside its modal loop.
    void openFromMenu(const std::function<void()> &whileShown)
    {
        bool ran = false;
        QTimer::singleShot(30, [&] {
            ran = true;
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
            whileShown();
        });
        form.findChild<QAction *>("About_menu")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(box.isVisible());
    }

    QString text(const char *name) { return box.findChild<QLabel *>(name)->text(); }

    TForm1 form;
    TAboutBox box;
};

TEST_F(AboutBoxTest, ShowsItsFixedTexts)
{
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(text("ProductName"), "Название ");
    EXPECT_EQ(text("Label1"), "Help по Mirvane");
    EXPECT_EQ(text("Version"), "Версия");
    EXPECT_EQ(text("Label2"), "5.0.1.5");
    EXPECT_EQ(text("Label3"), "Dresvik Ltd.");
    EXPECT_EQ(text("Comments"), "Мой сайт");
    EXPECT_EQ(text("Label5"), "Дата");
    EXPECT_EQ(text("Label6"), "14.05.2001");
    EXPECT_FALSE(box.findChild<QLabel *>("ProgramIcon")->pixmap().isNull());
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_TRUE(box.findChild<QPushButton *>("OKButton")->isDefault());
}

TEST_F(AboutBoxTest, EnterClosesItAndEscDoesNot)
{
    openFromMenu([&] {
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
    });
}

TEST_F(AboutBoxTest, OkAndTheTitleBarCloseItTheSameWayEveryTime)
{
    for (int i = 0; i < 3; ++i) {
        openFromMenu([&] {
            const QRect screen = box.screen()->geometry();
            EXPECT_LE(std::abs(box.frameGeometry().center().x() - screen.center().x()), 1);
            EXPECT_LE(std::abs(box.frameGeometry().center().y() - screen.center().y()), 1);
            if (i == 1)
                box.close();
            else
                box.findChild<QPushButton *>("OKButton")->click();
        });
    }
    EXPECT_EQ(text("Label2"), "5.0.1.5");
}

}  // namespace
