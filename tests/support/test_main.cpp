// Entry point of the widget tests: a QApplication (offscreen unless a display is asked for), the
// Fusion style and the application object titled as the program titles it.

#include "platform/application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TApplication application;
    Application->Title = QStringLiteral("Mirvane");
    return RUN_ALL_TESTS();
}
