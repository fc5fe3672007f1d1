// Process start to main window shown, for Mirvane and for a bare Qt window, in one run.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

extern char **environ;

namespace {

void runToExit(benchmark::State &state, const char *program)
{
    setenv("QT_QPA_PLATFORM", std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen", 1);
    for (auto _ : state) {
        pid_t pid = 0;
        char *argv[] = {const_cast<char *>(program), nullptr};
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the probe");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            return;
        }
    }
}

void BM_MirvaneStartUp(benchmark::State &state) { runToExit(state, MIRVANE_PROBE); }
void BM_BareWindowStartUp(benchmark::State &state) { runToExit(state, BARE_PROBE); }

BENCHMARK(BM_BareWindowStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_MirvaneStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
