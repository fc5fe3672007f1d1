// Process start to main window shown, for Mirvane and for a bare Qt window, in one run.
//
// The speed of a shared machine drifts over seconds, so measuring one program for a while and then
// the other can favour either. BM_SideBySide starts the two alternately, in a random order each
// round and with a short pause between starts (the previous process's exit still occupies the
// kernel for a moment), and reports the median of each and their ratio.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

extern char **environ;

namespace {

void useOffscreenPlatform()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Runs the program to its end; false if it could not start or did not exit with 0.
bool runToExit(const char *program)
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runRepeatedly(benchmark::State &state, const char *program)
{
    useOffscreenPlatform();
    for (auto _ : state) {
        if (!runToExit(program)) {
            state.SkipWithError("the probe failed");
            return;
        }
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_SideBySide(benchmark::State &state)
{
    useOffscreenPlatform();
    const char *programs[] = {BARE_PROBE, MIRVANE_PROBE};
    std::vector<double> times[2];
    std::mt19937 random(20261221);
    for (auto _ : state) {
        const int first = int(random() % 2);
        for (int k = 0; k < 2; ++k) {
            const int which = k == 0 ? first : 1 - first;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const auto start = std::chrono::steady_clock::now();
            if (!runToExit(programs[which])) {
                state.SkipWithError("the probe failed");
                return;
            }
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times[which].push_back(took.count());
        }
    }
    const double bare = median(times[0]);
    const double mirvane = median(times[1]);
    state.counters["bare_ms"] = bare;
    state.counters["mirvane_ms"] = mirvane;
    state.counters["ratio"] = mirvane / bare;
}

void BM_BareWindowStartUp(benchmark::State &state) { runRepeatedly(state, BARE_PROBE); }
void BM_MirvaneStartUp(benchmark::State &state) { runRepeatedly(state, MIRVANE_PROBE); }

BENCHMARK(BM_BareWindowStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_MirvaneStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
