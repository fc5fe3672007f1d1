// Mirvane: a desktop assistant for school mathematics.

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/platform_failure.h"
#include "app/program_style.h"
#include "app/startup.h"
#include "app/wayland_plugin.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Read before the application object, which needs a display.
    const CommandLine command = ReadCommandLine(ArgumentList(argc, argv));
    if (!command.run)
        return Answer(command);
    // Without a display QApplication would abort and leave a core dump.
    if (!DisplayGiven(command))
        return Answer(NoDisplay());

    if (const QString missing = MissingWaylandPlugin(ArgumentList(argc, argv)); !missing.isEmpty()) {
        CommandLine refusal;
        refusal.run = false;
        refusal.exitCode = NoUsablePlatform;
        refusal.error = missing;
        return Answer(refusal);
    }

    // A display that does not answer or a platform Qt cannot start ends here in Russian, not in
    // Qt's abort().
    CatchPlatformFailure(ArgumentList(argc, argv));
    QApplication qt(argc, argv);  // also makes Qt's picture formats, JPEG among them, available
    StopCatchingPlatformFailure();
    if (!command.styleChosen)
        UseProgramStyle();
    // Desktops match the window to its menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.dresvik.mirvane"));
    return RunMirvane(FixedFormulaFolder());
}
