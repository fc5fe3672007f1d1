#pragma once
// The system's monotonic clock in nanoseconds: one clock for every process, so that a probe's
// report of its window shown can be set against the moment the benchmark started it.

#include <time.h>

inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
