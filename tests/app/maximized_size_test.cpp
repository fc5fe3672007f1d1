// Both windows taken to a state whose size the window system chooses (maximized, full screen) and
// back, as a Wayland compositor does it: in that state the window takes any size with its contents
// at their place; back in the normal state it has its own fixed size again, and goes back to it
// when something resizes it there.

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

void PrintTo(const Window &w, std::ostream *os)
{
    *os << w.name;
}

class SizedByTheWindowSystem : public ::testing::TestWithParam<std::tuple<Window, Qt::WindowState>> {};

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
    // No bound that the size the window system configures with a state could meet.
    EXPECT_EQ(widget->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize larger = fixed + QSize(300, 200);
    // States come through the platform window, as a window system gives them.
    QWindow *handle = widget->windowHandle();
    for (int round = 0; round < 2; ++round) {
        // In the normal state the window comes back to its own size.
        handle->resize(larger);
        QTest::qWait(100);
        EXPECT_EQ(widget->size(), fixed);
        EXPECT_EQ(content->geometry(), place);

        // The state asked for, as the title bar's button or the window system's own keys ask;
        // then the size that comes with it, which stays.
        handle->setWindowStates(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(widget->windowState() & state); }));
        widget->resize(larger);
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget->size() == larger; }));
        QTest::qWait(100);
        EXPECT_EQ(widget->size(), larger);
        EXPECT_EQ(content->geometry(), place);

        // Restored: the window has its own size again.
        handle->setWindowStates(Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(widget->windowState() & state); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget->size() == fixed; })) << widget->width();
        EXPECT_EQ(content->geometry(), place);
    }
}

const Window mainWindow{"main window", [] { return std::make_unique<TForm1>(); }, "PageControl1"};
const Window aboutBox{"About box", [] { return std::make_unique<TAboutBox>(); }, "OKButton"};

INSTANTIATE_TEST_SUITE_P(Windows, SizedByTheWindowSystem,
                         ::testing::Combine(::testing::Values(mainWindow, aboutBox),
                                            ::testing::Values(Qt::WindowMaximized, Qt::WindowFullScreen)));

}  // namespace
