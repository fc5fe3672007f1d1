// Entry point of the benchmarks that need widgets.

#include "tests/support/widget_environment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    // Built before the benchmark library reads the arguments and destroyed after Shutdown(), so it
    // outlives every benchmark that runs here.
    WidgetEnvironment environment(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
