#pragma once
// Mirvane's command line. It is read before the application object exists, so that "--help",
// "--version" and a mistyped option are answered without a window and without a display. Qt's
// own options (-platform, -style, -geometry …) are known here as well and stay in the argument
// list for QApplication, which takes them out itself.

#include <QString>
#include <QStringList>

// Exit code of a command line the program cannot follow.
inline constexpr int CommandLineUsageError = 2;

struct CommandLine {
    bool run = true;  // go on and open the window; otherwise print and end with exitCode
    int exitCode = 0;
    QString output;               // for standard output
    QString error;                // for standard error
    bool styleChosen = false;     // -style names Qt's widget style; the program's own is kept otherwise
    bool platformChosen = false;  // -platform or -display: Qt is told where the windows go
};

// `arguments` as the process got them, the program's name first.
CommandLine ReadCommandLine(const QStringList &arguments);

// The arguments of main() as text.
QStringList ArgumentList(int argc, char *argv[]);

// Prints what `command` has to say and returns its exit code.
int Answer(const CommandLine &command);
