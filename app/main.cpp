// Start-up: the application object, the main window, the hidden About box, the message loop.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);  // also makes Qt's picture formats, JPEG among them, available
    QApplication::setStyle(QStringLiteral("Fusion"));
    TApplication application;
    try {
        Application->Initialize();
        Application->Title = QStringLiteral("Mirvane");
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (const Exception &error) {
        Application->ShowException(error);
    }
    return 0;
}
