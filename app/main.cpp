// Mirvane: a desktop assistant for school mathematics.

#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);  // also makes Qt's picture formats, JPEG among them, available
    QApplication::setStyle(QStringLiteral("Fusion"));
    return RunMirvane(FixedFormulaFolder());
}
