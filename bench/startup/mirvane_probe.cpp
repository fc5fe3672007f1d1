// Mirvane's start-up, in the order the program makes it, ended once the main window's first
// frame is finished.

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/program_style.h"
#include "platform/application.h"
#include "bench/startup/first_paint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartUpMarks marks;
    marks.main = MonotonicNanoseconds();
    QApplication qt(argc, argv);
    marks.app = MonotonicNanoseconds();
    UseProgramStyle();
    TApplication application;
    Application->Initialize();
    Application->Title = QStringLiteral("Mirvane");
    Application->CreateForm(Form1, nullptr, FixedFormulaFolder(), PageBuilding::AfterFirstFrame);
    Application->CreateForm(AboutBox);
    marks.built = MonotonicNanoseconds();
    QuitAfterFirstFrame quit(Form1, marks);
    Application->Run();
    return 0;
}
