// Mirvane's start-up, ended as soon as the main window has been painted.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"
#include "bench/startup/first_paint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TApplication application;
    Application->Initialize();
    Application->Title = QStringLiteral("Mirvane");
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    QuitAfterFirstPaint quit(Form1);
    Application->Run();
    return 0;
}
