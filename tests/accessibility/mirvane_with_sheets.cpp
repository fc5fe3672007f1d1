// Mirvane as it starts for a user, with its formula sheets read from the folder named by the first
// argument (the build's own sheets) instead of the fixed folder, which a test machine lacks: the
// screen reader sessions page through the sheets.

#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 || !arguments[1].endsWith(QLatin1Char('/')))
        return 2;
    return RunMirvane(arguments[1]);
}
