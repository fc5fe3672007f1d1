// The Russian line that says why Qt could not open the window: which platforms Qt tried, in its
// order, and what each one lacked.

#include "app/platform_failure.h"

#include <gtest/gtest.h>

namespace {

// Stands for the plugins Qt has in each case that lists none of its own. The names are
// deliberately out of alphabetical order: the expected texts list them sorted, so a message that
// kept this order would fail.
const QStringList debianPlugins{"xcb",   "wayland", "wayland-egl", "offscreen",  "minimal",
                                "eglfs", "linuxfb", "vnc",         "minimalegl", "vkkhrdisplay"};
// The same ten names as in debianPlugins, sorted and joined with ", ". A name added there has to
// be added here too, or the cases that name an unknown platform fail.
const QString sortedPlugins = QStringLiteral(
    "eglfs, linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc, wayland, wayland-egl, xcb");

// One situation and the message it must give. The cases set members by name, so whatever a case
// leaves out keeps the default of PlatformSituation.
struct Case {
    const char *what;
    PlatformSituation situation;
    QString reasons;  // the line between "…окно: " and ".\n"
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of Case.
// Without it a failed case would be shown as raw bytes instead of its description.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

class PlatformFailure : public ::testing::TestWithParam<Case> {};

TEST_P(PlatformFailure, NamesWhatEachTriedPlatformLacked)
{
    const Case &c = GetParam();
    // A copy, because the parameter is const and the plugin list may have to be filled in.
    PlatformSituation situation = c.situation;
    // An empty list means "not given", so a case cannot ask for an empty one. The case with no
    // usable plugin therefore lists a made-up name, none-of-these.
    if (situation.available.isEmpty())
        situation.available = debianPlugins;
    // The whole line is compared, with its beginning, full stop and line break. Both sides become
    // UTF-8 std::string, which GoogleTest prints as text when they differ.
    EXPECT_EQ(PlatformFailureMessage(situation).toStdString(),
              (QStringLiteral("mirvane: не удаётся открыть окно: ") + c.reasons + QStringLiteral(".\n"))
                  .toStdString());
}

// Holds the display name, so a case expecting it must end up with ":249", whether from xDisplay or
// from displayArgument.
const QString deadX = QStringLiteral("дисплей X «:249» не отвечает");
// For DISPLAY not set at all; a variable that is set but empty has a different text.
const QString noX = QStringLiteral("дисплей X не задан (нет переменной DISPLAY)");

// Reasons follow the order of the platforms tried, joined with "; ", and a platform asked for
// twice is reported once. For example, "no-such;xcb" with DISPLAY ":249" gives the unknown
// platform with the plugin list, then deadX. The initializers must name members in the order
// PlatformSituation declares them, or the code does not compile.
INSTANTIATE_TEST_SUITE_P(
    Situations, PlatformFailure,
    ::testing::Values(
        // X alone, the display from DISPLAY or -display, which wins.
        Case{"DISPLAY does not answer", {.xDisplaySet = true, .xDisplay = ":249"}, deadX},
        Case{"-display does not answer",
             {.xDisplaySet = true, .xDisplay = ":0", .displayArgument = ":249"},
             deadX},
        Case{"xcb asked for, DISPLAY empty",
             {.platformVariable = "xcb", .xDisplaySet = true},
             "дисплей X не задан (переменная DISPLAY пуста)"},
        Case{"xcb asked for, no DISPLAY", {.platformVariable = "xcb"}, noX},
        Case{"xcb asked for in capitals and with options", {.platformVariable = "XCB:nograb"}, noX},
        Case{"xcb asked for twice", {.platformVariable = "xcb;xcb"}, noX},
        // Wayland first when a Wayland display or session is named, X after it.
        Case{"WAYLAND_DISPLAY without its socket",
             {.waylandDisplaySet = true, .waylandDisplay = "wayland-9", .runtimeFolder = "/run/user/5"},
             "дисплей Wayland «wayland-9» не найден (нет сокета /run/user/5/wayland-9); " + noX},
        Case{"WAYLAND_DISPLAY's socket there but silent, DISPLAY dead",
             {.xDisplaySet = true,
              .xDisplay = ":249",
              .waylandDisplaySet = true,
              .waylandDisplay = "wayland-9",
              .runtimeFolder = "/run/user/5",
              .waylandSocketFound = true},
             "дисплей Wayland «wayland-9» не отвечает; " + deadX},
        Case{"a Wayland session takes the default socket",
             {.xDisplaySet = true,
              .xDisplay = ":249",
              .sessionType = "wayland",
              .runtimeFolder = "/run/user/5"},
             "дисплей Wayland «wayland-0» не найден (нет сокета /run/user/5/wayland-0); " + deadX},
        Case{"an X session names no Wayland",
             {.xDisplaySet = true, .xDisplay = ":249", .sessionType = "x11", .runtimeFolder = "/run/user/5"},
             deadX},
        Case{"WAYLAND_DISPLAY as an absolute path",
             {.platformVariable = "wayland",
              .waylandDisplaySet = true,
              .waylandDisplay = "/tmp/w/socket",
              .runtimeFolder = "/run/user/5"},
             "дисплей Wayland «/tmp/w/socket» не найден (нет сокета /tmp/w/socket)"},
        Case{"no XDG_RUNTIME_DIR",
             {.platformVariable = "wayland", .waylandDisplaySet = true, .waylandDisplay = "wayland-1"},
             "дисплей Wayland «wayland-1» не найден (не задана переменная XDG_RUNTIME_DIR)"},
        Case{"WAYLAND_DISPLAY empty",
             {.platformVariable = "wayland", .waylandDisplaySet = true, .runtimeFolder = "/run/user/5"},
             "дисплей Wayland не задан (переменная WAYLAND_DISPLAY пуста)"},
        Case{"a connection handed over in WAYLAND_SOCKET",
             {.platformVariable = "wayland", .waylandSocket = "7"},
             "дисплей Wayland из WAYLAND_SOCKET не отвечает"},
        // Platform names Qt has no plugin for, the plugins it has listed in order.
        Case{"an unknown platform",
             {.platformVariable = "no-such"},
             "платформы Qt «no-such» нет (есть: " + sortedPlugins + ")"},
        Case{"-platform wins over QT_QPA_PLATFORM",
             {.platformArgument = "no-such", .platformVariable = "xcb"},
             "платформы Qt «no-such» нет (есть: " + sortedPlugins + ")"},
        Case{"an unknown platform, then X",
             {.platformVariable = "no-such;xcb", .xDisplaySet = true, .xDisplay = ":249"},
             "платформы Qt «no-such» нет (есть: " + sortedPlugins + "); " + deadX},
        Case{"a misspelt Wayland platform",
             {.platformVariable = "wayland-gl"},
             "платформы Qt «wayland-gl» нет (есть: " + sortedPlugins + ")"},
        Case{"only separators",
             {.platformVariable = ";"},
             "не названа ни одна платформа Qt (есть: " + sortedPlugins + ")"},
        Case{"no plugin at all",
             {.platformVariable = "xcb", .available = {"none-of-these"}},
             "платформы Qt «xcb» нет (есть: none-of-these)"},
        // Wayland without Qt's plugin for it: the package to install.
        Case{"wayland asked for without its plugin",
             {.platformVariable = "wayland", .available = {"xcb"}},
             "модуль Qt для Wayland не установлен (пакет qt6-wayland)"},
        Case{"a Wayland display without the plugin, then X",
             {.xDisplaySet = true,
              .xDisplay = ":249",
              .waylandDisplaySet = true,
              .waylandDisplay = "wayland-0",
              .available = {"xcb", "offscreen"}},
             "модуль Qt для Wayland не установлен (пакет qt6-wayland); " + deadX},
        // Another platform that was found but did not start.
        Case{
            "eglfs without a screen", {.platformArgument = "eglfs"}, "платформа Qt «eglfs» не запустилась"}));

// A plain test that does not use the fixture class. The parameterized ones are registered as
// Situations/PlatformFailure, so the two suites do not clash over their fixtures.
TEST(PlatformFailure, SocketPathFollowsLibwayland)
{
    // With no display named, the socket name falls back to wayland-0.
    EXPECT_EQ(WaylandSocketPath({.runtimeFolder = "/run/user/5"}), QStringLiteral("/run/user/5/wayland-0"));
    EXPECT_EQ(WaylandSocketPath({.waylandDisplaySet = true, .waylandDisplay = "w", .runtimeFolder = "/r"}),
              QStringLiteral("/r/w"));
    // An absolute display name is the path itself, and the runtime folder is not put before it.
    EXPECT_EQ(WaylandSocketPath({.waylandDisplaySet = true, .waylandDisplay = "/s", .runtimeFolder = "/r"}),
              QStringLiteral("/s"));
    // Without a runtime folder a relative name, here the default one, leads to no path.
    EXPECT_EQ(WaylandSocketPath({}), QString());
    // WAYLAND_SOCKET carries the number of an already open connection, so there is no socket to
    // look for even though the runtime folder is known.
    EXPECT_EQ(WaylandSocketPath({.waylandSocket = "3", .runtimeFolder = "/r"}), QString());
}

}  // namespace
