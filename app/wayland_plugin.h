#pragma once
// Qt prefers its Wayland platform plugin when the environment names a Wayland display, and falls
// back on X. Without that plugin (Debian: qt6-wayland) and without an X display, Qt ends the
// process with an English message about reinstalling the application. Mirvane says what is missing
// instead, in Russian, before the application object is made.

#include <QString>
#include <QStringList>

struct DisplayEnvironment {
    QString qpaPlatform;            // QT_QPA_PLATFORM: platform names separated by ";"
    QString waylandDisplay;         // WAYLAND_DISPLAY
    QString sessionType;            // XDG_SESSION_TYPE
    QString xDisplay;               // DISPLAY
    bool platformArgument = false;  // -platform on the command line: Qt's own choice, left to it
    bool waylandPluginFound = false;
};

// The message for a Wayland display that Qt has no plugin for, with no other platform to use; an
// empty text when Qt can go on (or fails for a reason of its own).
QString MissingWaylandPlugin(const DisplayEnvironment &environment);

// The same for this process: its environment, `arguments` (the program's name first) and the
// platform plugins Qt would find.
QString MissingWaylandPlugin(const QStringList &arguments);

// Exit code when no platform can show the window.
inline constexpr int NoUsablePlatform = 1;
