#include "app/startup.h"

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"

int RunMirvane(const QString &formulaFolder)
{
    TApplication application;
    try {
        Application->Initialize();
        Application->Title = QStringLiteral("Mirvane");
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
