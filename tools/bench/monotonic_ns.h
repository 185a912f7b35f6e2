// The benchmark helpers' clock: CLOCK_MONOTONIC in nanoseconds, the clock
// the present log, the key presser and the bare window all note times by,
// so that their lines can be laid side by side.
#pragma once
#include <ctime>

inline long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}
