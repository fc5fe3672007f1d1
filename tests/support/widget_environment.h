#pragma once
// What every widget test and benchmark runs in: a QApplication (offscreen unless another platform
// is asked for), the Fusion style and the application object initialised and titled as the program
// does it.

#include "platform/application.h"

#include <QApplication>

class WidgetEnvironment {
public:
    WidgetEnvironment(int &argc, char **argv) : m_qt(offscreenUnlessAsked(argc), argv)
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        Application->Initialize();
        Application->Title = QStringLiteral("Mirvane");
    }

private:
    static int &offscreenUnlessAsked(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication m_qt;
    TApplication m_application;
};
