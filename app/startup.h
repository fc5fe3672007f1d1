#pragma once
// The program's start-up order, from the application object to the end of the message loop.

#include <QString>

// Needs a QApplication. Creates the application object titled "Mirvane", the main window (reading
// its sheets from `formulaFolder`) and the hidden About box, runs the message loop and destroys the
// windows. An error escaping start-up is shown in the failure display. Always returns 0.
int RunMirvane(const QString &formulaFolder);
