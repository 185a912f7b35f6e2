// Tick clock, retrace timing and millisecond waits of the emulated PC.
#include "pc/clock.h"

#include "pc/backend.h"
#include "pc/replay.h"

namespace {
// 128 bits wide because ns * pixelClockHz would overflow 64 bits after about 12 minutes of
// running.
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
    // Rounds up, so framesAt of the result already gives frame: frame 1 falls at 14268123.14 ns,
    // so 14268124 is returned, while framesAt(14268123) is still 0.
    return static_cast<uint64_t>((dots + pixelClockHz - 1) / pixelClockHz);
}

uint64_t tickStartNs(int64_t tick) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(tick) * 65536 * nsPerSecond;
    return static_cast<uint64_t>((scaled + pitHz - 1) / pitHz);
}

using replayfile::Read;

uint64_t nowNs() { return replayPlaying() ? replayClockNs() : backend::clockNs(); }

int32_t ticks() {
    if (replayPlaying()) return static_cast<int32_t>(playRead(Read::ticks));
    // Polling before the clock is read lets a loop that calls ticks() see time move on the
    // headless backend, where a poll advances virtual time.
    backend::pollStep();
    const auto t = static_cast<int32_t>(ticksAt(backend::clockNs()));
    if (replayRecording()) recordRead(Read::ticks, t);
    return t;
}

uint32_t secondsNow() {
    if (replayPlaying()) return static_cast<uint32_t>(playRead(Read::seconds));
    backend::pollStep();
    const auto s = static_cast<uint32_t>(backend::calendarStartSeconds() + backend::clockNs() / 1'000'000'000ULL);
    if (replayRecording()) recordRead(Read::seconds, s);
    return s;
}

void waitMs(uint16_t milliseconds) {
    // In playback the wait goes to playRead instead of backend::waitUntil, keeping its place in
    // the order of recorded reads.
    if (replayPlaying()) {
        playRead(Read::wait, milliseconds);
        return;
    }
    backend::waitUntil(backend::clockNs() + uint64_t{milliseconds} * 1'000'000ULL);
    if (replayRecording()) recordRead(Read::wait, milliseconds);
}
