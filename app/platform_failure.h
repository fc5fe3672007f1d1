#pragma once
// When Qt cannot start any of the platforms it tries (an X display that does not answer, a Wayland
// socket that is not there, a platform name it has no plugin for), QApplication ends the process
// with qFatal(), that is abort(): an English advice to reinstall the program and a core dump.
// Mirvane catches that one fatal message while the application object is made and ends instead
// with one Russian line that says what is wrong, and exit code 1.

#include <QString>
#include <QStringList>

// Exit code when the window cannot be opened on any platform Qt tried.
inline constexpr int PlatformStartError = 1;

// What decides where Qt opens its windows, as this process was started.
struct PlatformSituation {
    QString platformArgument{};       // -platform's value, empty when not given
    QString platformVariable{};       // QT_QPA_PLATFORM
    bool xDisplaySet = false;         // DISPLAY is set, possibly empty
    QString xDisplay{};               // DISPLAY
    QString displayArgument{};        // -display's value, empty when not given
    bool waylandDisplaySet = false;   // WAYLAND_DISPLAY is set, possibly empty
    QString waylandDisplay{};         // WAYLAND_DISPLAY
    QString waylandSocket{};          // WAYLAND_SOCKET: a connection handed over as a file descriptor
    QString sessionType{};            // XDG_SESSION_TYPE
    QString runtimeFolder{};          // XDG_RUNTIME_DIR, where Wayland's sockets are
    bool waylandSocketFound = false;  // the socket named by the Wayland variables is on disk
    QStringList available{};          // the platform plugins Qt finds, by their names
};

// The platforms Qt tries, in its order: -platform's list, else QT_QPA_PLATFORM's, else Wayland
// when a Wayland display or session is named and X when DISPLAY is set, else X. Each entry may
// carry options after a ":" ("xcb:nograb").
QStringList PlatformsTried(const PlatformSituation &situation);

// The Wayland socket the situation names, as libwayland finds it: WAYLAND_DISPLAY (or
// "wayland-0") in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is an absolute path. Empty
// when it cannot be found (no XDG_RUNTIME_DIR) or a connection is handed over (WAYLAND_SOCKET).
QString WaylandSocketPath(const PlatformSituation &situation);

// One Russian line ending in "\n", for standard error, that names why each tried platform failed.
QString PlatformFailureMessage(const PlatformSituation &situation);

// The situation of this process: its environment, `arguments` (the program's name first) and the
// platform plugins in Qt's plugin folders.
PlatformSituation CurrentPlatformSituation(const QStringList &arguments);

// From here until StopCatchingPlatformFailure(), a fatal message of Qt ends the process with the
// Russian line and PlatformStartError; every other message goes on as before. `arguments` are the
// program's, before QApplication takes its own options out of them.
void CatchPlatformFailure(const QStringList &arguments);
void StopCatchingPlatformFailure();
