#include "app/startup.h"

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"
#include "platform/reader_announcements.h"

#include <QFileInfo>
#include <QtGlobal>

bool DisplayGiven(const CommandLine &command)
{
    if (command.platformChosen)
        return true;
    // Qt takes an empty variable for an unset one.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    // In a session that says it is Wayland's, Qt picks its Wayland platform, and libwayland
    // connects to "wayland-0" in XDG_RUNTIME_DIR when WAYLAND_DISPLAY is not set.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") && !runtime.isEmpty()
           && QFileInfo::exists(runtime + QLatin1String("/wayland-0"));
}

CommandLine NoDisplay()
{
    CommandLine command;
    command.run = false;
    command.exitCode = NoDisplayError;
    command.error = QStringLiteral("mirvane: дисплей не найден — не заданы ни DISPLAY, ни WAYLAND_DISPLAY; "
                                   "запустите Mirvane в графическом сеансе.\n");
    return command;
}

int RunMirvane(const QString &formulaFolder)
{
    TApplication application;
    try {
        Application->Initialize();
        Application->Title = QStringLiteral("Mirvane");
        AnnounceNewNamesWithTheirText();
        // The pages not in front are built once the window is on the screen.
        Application->CreateForm(Form1, nullptr, formulaFolder, PageBuilding::AfterFirstFrame);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (const Exception &error) {
        Application->ShowException(error);
    }
    Form1 = nullptr;
    AboutBox = nullptr;
    return 0;
}
