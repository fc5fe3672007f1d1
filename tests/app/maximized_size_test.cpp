// Both windows taken to a state whose size the window system chooses (maximized, full screen) and
// back, as a Wayland compositor does it: in that state the window takes any size with its contents
// at their place; back in the normal state it has its own fixed size again.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/maximized_size.h"

#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Window {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char *content;  // a control whose place must not move
};

void PrintTo(const Window &w, std::ostream *os) { *os << w.name; }

class SizedByTheWindowSystem
    : public ::testing::TestWithParam<std::tuple<Window, Qt::WindowState>> {};

TEST_P(SizedByTheWindowSystem, GrowsThereAndIsFixedAgainAfterwards)
{
    const auto &[window, state] = GetParam();
    std::unique_ptr<QWidget> widget = window.make();
    GrowWhenMaximized(widget.get());
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    const QSize fixed = widget->size();
    auto *content = widget->findChild<QWidget *>(window.content);
    ASSERT_NE(content, nullptr);
    const QRect place = content->geometry();
    ASSERT_EQ(widget->minimumSize(), fixed);
    ASSERT_EQ(widget->maximumSize(), fixed);

    // Asked for through the platform window, as the title bar's button asks.
    for (int round = 0; round < 2; ++round) {
        widget->windowHandle()->setWindowStates(state);
        QTRY_VERIFY(widget->windowState() & state);
        EXPECT_EQ(widget->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        const QSize larger = fixed + QSize(300, 200);
        widget->resize(larger);
        QTRY_COMPARE(widget->size(), larger);
        EXPECT_EQ(content->geometry(), place);

        // Restored through the widget, whose state the window system confirms at once.
        widget->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!(widget->windowState() & state));
        QTRY_COMPARE(widget->size(), fixed);
        EXPECT_EQ(widget->minimumSize(), fixed);
        EXPECT_EQ(widget->maximumSize(), fixed);
        EXPECT_EQ(content->geometry(), place);
    }
}

const Window mainWindow{"main window", [] { return std::make_unique<TForm1>(); }, "PageControl1"};
const Window aboutBox{"About box", [] { return std::make_unique<TAboutBox>(); }, "OKButton"};

INSTANTIATE_TEST_SUITE_P(
    Windows, SizedByTheWindowSystem,
    ::testing::Combine(::testing::Values(mainWindow, aboutBox),
                       ::testing::Values(Qt::WindowMaximized, Qt::WindowFullScreen)));

}  // namespace
