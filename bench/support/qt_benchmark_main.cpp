// Entry point of the benchmarks that need widgets: a QApplication (offscreen unless a display is
// asked for) with the Fusion style and the application object, then Google Benchmark.

#include "platform/application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TApplication application;
    Application->Title = QStringLiteral("Mirvane");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
