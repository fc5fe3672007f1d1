#pragma once
// The program's start-up order, from the application object to the end of the message loop.

#include "app/command_line.h"

#include <QString>

// Exit code when there is no display to open the window on.
inline constexpr int NoDisplayError = 1;

// Whether the window has somewhere to go before QApplication tries, and aborts when it cannot: a
// display named in the environment (DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, or Wayland's default
// socket in a Wayland session), or a platform chosen on the command line or in QT_QPA_PLATFORM,
// which Qt then judges itself.
bool DisplayGiven(const CommandLine &command);

// What the program answers without one: a Russian message on standard error and NoDisplayError.
CommandLine NoDisplay();

// Needs a QApplication. Creates the application object titled "Mirvane", the main window (reading
// its sheets from `formulaFolder`) and the hidden About box, runs the message loop and destroys the
// windows. An error escaping start-up is shown in the failure display. Always returns 0.
int RunMirvane(const QString &formulaFolder);
