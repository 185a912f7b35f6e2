#include "sys/sdl/real_time.h"

#include <time.h>

#include <chrono>

namespace sdlbackend {

namespace {
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
}  // namespace

uint64_t realNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - programStart)
            .count());
}

void sleepNs(uint64_t ns) {
    timespec t{static_cast<time_t>(ns / 1'000'000'000ULL), static_cast<long>(ns % 1'000'000'000ULL)};
    nanosleep(&t, nullptr);
}

}  // namespace sdlbackend
