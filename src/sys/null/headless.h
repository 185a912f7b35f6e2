// The headless backend: virtual, deterministic time; keys come from a
// driver (the simulator's script, or a test); nothing is shown or heard.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace headless {

// Virtual time that one poll of keyReady, ticks or secondsNow costs, so that
// busy loops make progress: 100 microseconds.
constexpr uint64_t pollStepNs = 100'000;

struct Config {
    uint64_t calendarStart = 0;     // calendar seconds at time 0
    bool displayPresent = true;     // answer of the display probe
    uint64_t maxNs = 36000ULL * 1'000'000'000ULL;  // bound on virtual time
    bool consoleToStdout = true;    // tests keep the console to themselves
};
extern Config config;

// Called whenever virtual time has moved (with the new time) and whenever a
// key read finds the buffer empty (blocked = true). A driver may queue keys;
// if a blocked read is left without one, the run ends with status 3.
struct Driver {
    std::function<void(uint64_t nowNs, bool blocked)> onTime;
    // The next time the driver wants to act (UINT64_MAX: none). A blocked
    // read jumps virtual time straight there.
    std::function<uint64_t()> nextWakeNs;
};
void setDriver(Driver driver);

// What ends the process; tests replace it with one that throws.
void setExitHandler(std::function<void(int)> handler);
// Called once when the run ends for any reason (status given), before exit.
void setEndHook(std::function<void(int)> hook);

// Everything written to the console since the clock was last reset.
const std::string& consoleText();

// Current virtual time, and moving it on (the driver's own waits).
uint64_t now();
void resetClock();

}  // namespace headless
