#include "app/startup.h"

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"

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
    return false;
}

CommandLine NoDisplay()
{
    CommandLine command;
    command.run = false;
    command.exitCode = NoDisplayError;
    command.error = QStringLiteral(
        "mirvane: дисплей не найден — не заданы ни DISPLAY, ни WAYLAND_DISPLAY.\n"
        "Запустите Mirvane в графическом сеансе.\n");
    return command;
}

int RunMirvane(const QString &formulaFolder)
{
    TApplication application;
    try {
        Application->Initialize();
        Application->Title = QStringLiteral("Mirvane");
        Application->CreateForm(Form1, nullptr, formulaFolder);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (const Exception &error) {
        Application->ShowException(error);
    }
    Form1 = nullptr;
    AboutBox = nullptr;
    return 0;
}
