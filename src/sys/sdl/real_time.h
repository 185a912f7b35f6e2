// The window's real clock: time since the program started, and sleeps on it.
#pragma once
#include <cstdint>

namespace sdlbackend {

// Real time since the program started, in nanoseconds.
uint64_t realNs();
// Sleeps for about ns (a signal ends it early; the caller looks again).
void sleepNs(uint64_t ns);

}  // namespace sdlbackend
