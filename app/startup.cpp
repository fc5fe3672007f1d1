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
