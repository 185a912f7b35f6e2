// Clock services: the BIOS tick clock, the calendar clock and the
// millisecond wait, all measured from the start of the program.
#pragma once
#include <cstdint>

constexpr double ticksPerSecond = 18.2;

int32_t ticks();        // BIOS ticks since the program started (18.2065 a second)
uint32_t secondsNow();  // calendar clock in seconds
void waitMs(uint16_t milliseconds);

// Exact rates of the emulated PC.
constexpr uint64_t pitHz = 1193182;          // ticks: pitHz / 65536 a second
constexpr uint64_t pixelClockHz = 25175000;  // retraces: pixelClockHz / (800 x 449)
constexpr uint64_t dotsPerFrame = 800 * 449;

// Whole tick and retrace counts at a time in nanoseconds since the start.
int64_t ticksAt(uint64_t ns);
uint64_t framesAt(uint64_t ns);
uint64_t frameStartNs(uint64_t frame);  // first nanosecond of retrace number frame
uint64_t tickStartNs(int64_t tick);     // first nanosecond at which ticksAt reaches tick (tick >= 0)
uint64_t nowNs();                       // without advancing anything
