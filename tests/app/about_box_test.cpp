/*
 * Checks the About box's texts, layout, painted bevel and ways of closing. The fixture builds a
 * fresh main window and box for each test and publishes the box through the global AboutBox. Tests
 * of appearance inspect the box directly, while tests of closing go through the menu action and
 * act from inside the modal loop.
 */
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
    // Runs before the fixture's members are destroyed, so the global does not outlive the box it
    // points to.
    void TearDown() override { AboutBox = nullptr; }

    // Opens the box from the menu; `whileShown` runs inside its modal loop.
    void openFromMenu(const std::function<void()> &whileShown)
    {
        bool ran = false;
        // Queued before the trigger, because trigger() blocks until the box closes. The callback
        // must therefore close the box, or the test hangs. Capturing locals by reference works
        // because they outlive that loop.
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

TEST_F(AboutBoxTest, CommentsReadsWholeOnOneLineBesideItsValue)
{
    box.show();
    auto *comments = box.findChild<QLabel *>("Comments");
    EXPECT_TRUE(comments->wordWrap());
    EXPECT_EQ(comments->pos(), QPoint(8, 104));
    const QFontMetrics metrics = comments->fontMetrics();
    EXPECT_GE(comments->width(), metrics.horizontalAdvance(comments->text()));
    const int needed = comments->heightForWidth(comments->width());
    // Text wrapped onto a second line would need at least two line spacings: with a spacing of 15,
    // one line takes about 15, below the limit of 30.
    EXPECT_LT(needed, 2 * metrics.lineSpacing()) << "one line";
    EXPECT_LE(needed, comments->height()) << "not cut off";
    EXPECT_LT(comments->geometry().right(), box.findChild<QLabel *>("Label4")->x());
}

// The panel's outer bevel is lowered and its inner one raised: two rings of one pixel, the outer
// one dark at the top left and light at the bottom right, the inner one the other way round.
TEST_F(AboutBoxTest, PanelHasALoweredOuterAndARaisedInnerBevel)
{
    box.show();
    const QImage image = box.grab().toImage();
    const QRect panel = box.findChild<QWidget *>("Panel1")->geometry();
    // The sample points below derive from this rectangle: its right edge is 8 + 281 - 1 = 288 and
    // its centre x is 148.
    ASSERT_EQ(panel, QRect(8, 8, 281, 161));
    // The top edge supplies both reference colours, at (148, 8) and (148, 9); the other edges are
    // compared with them, so no theme colour is fixed here.
    const QColor shadow = image.pixelColor(panel.center().x(), panel.top());
    const QColor highlight = image.pixelColor(panel.center().x(), panel.top() + 1);
    EXPECT_LT(shadow.lightness(), highlight.lightness());

    const struct {
        const char *edge;
        QPoint outer, inward;
        bool lit;  // the outer ring's light side
    } edges[] = {
        {"top", {panel.center().x(), panel.top()}, {0, 1}, false},
        {"left", {panel.left(), panel.center().y()}, {1, 0}, false},
        {"bottom", {panel.center().x(), panel.bottom()}, {0, -1}, true},
        {"right", {panel.right(), panel.center().y()}, {-1, 0}, true},
    };
    for (const auto &e : edges) {
        SCOPED_TRACE(e.edge);
        EXPECT_EQ(image.pixelColor(e.outer), e.lit ? highlight : shadow);
        EXPECT_EQ(image.pixelColor(e.outer + e.inward), e.lit ? shadow : highlight);
        // Two pixels inward lies past both rings, on the panel's own fill.
        EXPECT_EQ(image.pixelColor(e.outer + 2 * e.inward), QColor(0, 0, 128));
    }
}

TEST_F(AboutBoxTest, EnterClosesItAndEscDoesNot)
{
    // Escape goes first, since Return ends the modal loop.
    openFromMenu([&] {
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
    });
}

TEST_F(AboutBoxTest, OkAndTheTitleBarCloseItTheSameWayEveryTime)
{
    // The same box is reopened each round: rounds 0 and 2 close it with the button, round 1 with
    // close(), so each way is followed by a further check.
    for (int i = 0; i < 3; ++i) {
        openFromMenu([&] {
            const QRect screen = box.screen()->geometry();
            // One pixel of tolerance absorbs the integer rounding of the centres.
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
