// Process start to the main window's finished first frame, for Mirvane, for a bare Qt window and
// for the fair floor, in one run.
//
// The bare window has a menu, four pages and sixty controls. The fair floor (floor_probe.cpp)
// shows what Mirvane's first frame shows, the same first page with its texts, fonts and colours,
// the menu and the four tabs, written plainly with stock Qt widgets: the least a Qt program must
// do to draw that frame.
//
// The speed of a shared machine drifts over seconds, so measuring one program for a while and then
// another can favour either. BM_SideBySide starts the three by turns, in a random order each
// round and with a short pause between starts (the previous process's exit still occupies the
// kernel for a moment). Each probe reports on its standard output when main() was entered, when
// QApplication was made, when its window was built, when its first pixels were shown and when its
// first frame was finished (the last screen update of its first showing; see first_paint.h). The
// benchmark reports the median time of each, from the process start, for every program, and the
// ratios Mirvane to bare; paired_ratio (to the finished frame) and paired_ratio_shown (to the first
// pixels), the medians of the ratios within a round, are what the drift disturbs least.
// paired_ratio_to_floor is Mirvane's finished frame to the floor's, floor_to_bare the floor's to the
// bare window's.
//
// The probes run on the offscreen platform unless QT_QPA_PLATFORM says otherwise; under Xvfb
// (QT_QPA_PLATFORM=xcb) the X server's work of mapping and drawing the window is counted too.

#include "bench/startup/monotonic_clock.h"
#include "bench/support/median.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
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

// Milliseconds from the process start.
struct StartUp {
    double mainMs = 0;      // main() entered: the program loaded and linked
    double appMs = 0;       // QApplication made
    double builtMs = 0;     // the window built
    double shownMs = 0;     // its first pixels
    double finishedMs = 0;  // its first frame finished
    double exitedMs = 0;    // the process's exit (after the quiet time the probe waits)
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

    long long main = 0, app = 0, built = 0, shown = 0, finished = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(text.c_str(), "main %lld app %lld built %lld shown %lld finished %lld", &main, &app,
                       &built, &shown, &finished)
               != 5
        || shown == 0) {
        std::fprintf(stderr, "%s: exit status %d, output \"%s\"\n", program, status, text.c_str());
        return std::nullopt;
    }
    auto ms = [&](long long t) { return (t - start) / 1e6; };
    return StartUp{ms(main), ms(app), ms(built), ms(shown), ms(finished), ms(exited)};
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

void BM_SideBySide(benchmark::State &state)
{
    useOffscreenPlatform();
    const char *programs[] = {BARE_PROBE, MIRVANE_PROBE, FLOOR_PROBE};
    std::vector<StartUp> runs[3];
    std::vector<double> finishedRatios, shownRatios, floorRatios, floorToBare;
    std::mt19937 random(20261221);
    int order[] = {0, 1, 2};
    for (auto _ : state) {
        std::shuffle(std::begin(order), std::end(order), random);
        for (int which : order) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const std::optional<StartUp> run = runProbe(programs[which]);
            if (!run) {
                state.SkipWithError("the probe failed");
                return;
            }
            runs[which].push_back(*run);
        }
        finishedRatios.push_back(runs[1].back().finishedMs / runs[0].back().finishedMs);
        shownRatios.push_back(runs[1].back().shownMs / runs[0].back().shownMs);
        floorRatios.push_back(runs[1].back().finishedMs / runs[2].back().finishedMs);
        floorToBare.push_back(runs[2].back().finishedMs / runs[0].back().finishedMs);
    }
    auto medianOf = [&](int which, double StartUp::*field) {
        std::vector<double> values;
        for (const StartUp &run : runs[which])
            values.push_back(run.*field);
        return median(values);
    };
    const char *names[] = {"bare_", "mirvane_", "floor_"};
    for (int which = 0; which < 3; ++which) {
        const std::string name = names[which];
        state.counters[name + "main_ms"] = medianOf(which, &StartUp::mainMs);
        state.counters[name + "app_ms"] = medianOf(which, &StartUp::appMs);
        state.counters[name + "built_ms"] = medianOf(which, &StartUp::builtMs);
        state.counters[name + "shown_ms"] = medianOf(which, &StartUp::shownMs);
        state.counters[name + "finished_ms"] = medianOf(which, &StartUp::finishedMs);
    }
    state.counters["ratio"] = medianOf(1, &StartUp::finishedMs) / medianOf(0, &StartUp::finishedMs);
    state.counters["ratio_to_exit"] = medianOf(1, &StartUp::exitedMs) / medianOf(0, &StartUp::exitedMs);
    state.counters["paired_ratio"] = median(finishedRatios);
    state.counters["paired_ratio_shown"] = median(shownRatios);
    state.counters["paired_ratio_to_floor"] = median(floorRatios);
    state.counters["floor_to_bare"] = median(floorToBare);
}

void BM_BareWindowStartUp(benchmark::State &state)
{
    runRepeatedly(state, BARE_PROBE);
}
void BM_MirvaneStartUp(benchmark::State &state)
{
    runRepeatedly(state, MIRVANE_PROBE);
}
void BM_FloorStartUp(benchmark::State &state)
{
    runRepeatedly(state, FLOOR_PROBE);
}

BENCHMARK(BM_BareWindowStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_MirvaneStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_FloorStartUp)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
