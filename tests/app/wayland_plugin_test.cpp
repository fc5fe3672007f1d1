// When Mirvane says, before Qt starts, that Qt has no plugin for the Wayland display it would use.

#include "app/wayland_plugin.h"

#include <gtest/gtest.h>

namespace {

// Runs MissingWaylandPlugin over a table of display environments, one test per row. Environment
// builds each row's input from plain literals, and the test body holds the returned message
// against the row's flag. A refused row needs a newline-terminated text that names Wayland and the
// package; the other rows need an empty message.
struct Case {
    const char *what;
    DisplayEnvironment environment;
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failing rows are then shown by their label.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

// The two flags swap places on the way: pluginFound comes first here, but platformArgument comes
// first in the braces below. Both are bool, so a mix-up would still compile.
DisplayEnvironment Environment(const char *platform, const char *wayland, const char *session, const char *x,
                               bool pluginFound, bool platformArgument = false)
{
    return {QString::fromUtf8(platform), QString::fromUtf8(wayland), QString::fromUtf8(session),
            QString::fromUtf8(x),        platformArgument,           pluginFound};
}

class WaylandPlugin : public ::testing::TestWithParam<Case> {};

TEST_P(WaylandPlugin, IsMissedOnlyWhenNothingElseCanShowTheWindow)
{
    const Case &c = GetParam();
    const QString message = MissingWaylandPlugin(c.environment);
    if (c.refused) {
        EXPECT_TRUE(message.contains(QLatin1String("qt6-wayland"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Wayland"))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(u'\n'));
    } else {
        // QString compares null and empty as equal, so either one passes.
        EXPECT_EQ(message, QString()) << message.toStdString();
    }
}

// Neighbouring rows often differ in one input. "wayland;xcb" is accepted with the X display ":0"
// and refused without it, while "wayland" alone is refused even with ":0", because that list names
// no second platform.
INSTANTIATE_TEST_SUITE_P(
    Environments, WaylandPlugin,
    ::testing::Values(
        Case{"only a Wayland display, no plugin", Environment("", "wayland-0", "", "", false), true},
        Case{"a Wayland session, no plugin", Environment("", "", "wayland", "", false), true},
        Case{"only a Wayland display, the plugin", Environment("", "wayland-0", "", "", true), false},
        // Qt falls back on X.
        Case{"a Wayland and an X display, no plugin", Environment("", "wayland-0", "", ":0", false), false},
        Case{"wayland asked for, no plugin", Environment("wayland", "wayland-0", "", ":0", false), true},
        Case{"wayland-egl asked for, no plugin", Environment("wayland-egl", "wayland-0", "", "", false),
             true},
        Case{"wayland then xcb asked for, an X display",
             Environment("wayland;xcb", "wayland-0", "", ":0", false), false},
        Case{"wayland then xcb asked for, no X display",
             Environment("wayland;xcb", "wayland-0", "", "", false), true},
        // Not this case: no Wayland involved, or a platform of Qt's own choosing.
        Case{"no display at all", Environment("", "", "", "", false), false},
        Case{"only an X display", Environment("", "", "x11", ":0", false), false},
        Case{"xcb asked for without an X display", Environment("xcb", "wayland-0", "", "", false), false},
        Case{"offscreen asked for", Environment("offscreen", "wayland-0", "", "", false), false},
        Case{"-platform on the command line", Environment("", "wayland-0", "", "", false, true), false}));

}  // namespace
