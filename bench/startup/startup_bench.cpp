// Process start to main window shown, for Mirvane and for a bare Qt window, in one run.
//
// The speed of a shared machine drifts over seconds, so measuring one program for a while and then
// the other can favour either. BM_SideBySide starts the two alternately, in a random order each
// round and with a short pause between starts (the previous process's exit still occupies the
// kernel for a moment). It reports the median time of each from the start of the process to its
// window shown (the probe reports that moment on its standard output) and the ratio of the two;
// paired_ratio, the median of the ratios within a round, is what the drift disturbs least.
// ratio_to_exit compares the times to the processes' exits, which add tearing the windows down.

#include "bench/startup/monotonic_clock.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

void useOffscreenPlatform()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

struct StartUp {
    double shownMs = 0;   // process start to the window shown
    double exitedMs = 0;  // process start to its exit
};

// Runs the probe to its end, reading the moment it reports its window shown; nothing if it could not
// start, did not report, or did not exit with 0.
std::optional<StartUp> runProbe(const char *program)
{
    int output[2];
    if (pipe(output) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);

    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNanoseconds();
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);

    std::string text;
    char buffer[256];
    for (ssize_t n; spawned && (n = read(output[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(output[0]);
    if (!spawned)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    const long long exited = MonotonicNanoseconds();

    long long shown = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text.c_str(), "shown %lld", &shown) != 1)
        return std::nullopt;
    return StartUp{(shown - start) / 1e6, (exited - start) / 1e6};
}

void runRepeatedly(benchmark::State &state, const char *program)
{
    useOffscreenPlatform();
    for (auto _ : state) {
        if (!runProbe(program)) {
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
    std::vector<double> shown[2], exited[2], pairedRatios;
    std::mt19937 random(20261221);
    for (auto _ : state) {
        const int first = int(random() % 2);
        for (int k = 0; k < 2; ++k) {
            const int which = k == 0 ? first : 1 - first;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const std::optional<StartUp> run = runProbe(programs[which]);
            if (!run) {
                state.SkipWithError("the probe failed");
                return;
            }
            shown[which].push_back(run->shownMs);
            exited[which].push_back(run->exitedMs);
        }
        pairedRatios.push_back(shown[1].back() / shown[0].back());
    }
    const double bare = median(shown[0]);
    const double mirvane = median(shown[1]);
    state.counters["bare_ms"] = bare;
    state.counters["mirvane_ms"] = mirvane;
    state.counters["ratio"] = mirvane / bare;
    state.counters["ratio_to_exit"] = median(exited[1]) / median(exited[0]);
    state.counters["paired_ratio"] = median(pairedRatios);
}

void BM_BareWindowStartUp(benchmark::State &state) { runRepeatedly(state, BARE_PROBE); }
void BM_MirvaneStartUp(benchmark::State &state) { runRepeatedly(state, MIRVANE_PROBE); }

BENCHMARK(BM_BareWindowStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_MirvaneStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
