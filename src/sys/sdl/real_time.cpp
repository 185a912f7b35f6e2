/*
 * Measures time on the steady clock, which setting the system's clock does not move, from a start
 * taken during static initialisation; sleeping is the host's work.
 */
#include "sys/sdl/real_time.h"

#include <chrono>

#include "host/sleep_precision.h"

namespace sdlbackend {

namespace {
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
}  // namespace

uint64_t realNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - programStart)
            .count());
}

void sleepNs(uint64_t ns) { host::sleepFor(ns); }

}  // namespace sdlbackend
