// Tick clock, retrace timing and millisecond waits of the emulated PC.
#include "pc/clock.h"

#include "pc/backend.h"

namespace {
constexpr unsigned __int128 nsPerSecond = 1'000'000'000;
}

int64_t ticksAt(uint64_t ns) {
    return static_cast<int64_t>(static_cast<unsigned __int128>(ns) * pitHz / (65536 * nsPerSecond));
}

uint64_t framesAt(uint64_t ns) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * pixelClockHz /
                                 (dotsPerFrame * nsPerSecond));
}

uint64_t frameStartNs(uint64_t frame) {
    const unsigned __int128 dots = static_cast<unsigned __int128>(frame) * dotsPerFrame * nsPerSecond;
    return static_cast<uint64_t>((dots + pixelClockHz - 1) / pixelClockHz);
}

uint64_t tickStartNs(int64_t tick) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(tick) * 65536 * nsPerSecond;
    return static_cast<uint64_t>((scaled + pitHz - 1) / pitHz);
}

uint64_t nowNs() { return backend::clockNs(); }

int32_t ticks() {
    backend::pollStep();
    return static_cast<int32_t>(ticksAt(backend::clockNs()));
}

uint32_t secondsNow() {
    backend::pollStep();
    return static_cast<uint32_t>(backend::calendarStartSeconds() + backend::clockNs() / 1'000'000'000ULL);
}

void waitMs(uint16_t milliseconds) {
    backend::waitUntil(backend::clockNs() + uint64_t{milliseconds} * 1'000'000ULL);
}
