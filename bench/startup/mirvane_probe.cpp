// Mirvane's start-up, ended as soon as the main window has been shown.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TApplication application;
    Application->Title = QStringLiteral("Mirvane");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    QTimer::singleShot(0, [] { QApplication::quit(); });
    Application->Run();
    return 0;
}
