// Windows lets a sleep run on to its next timer tick, 15.6 ms by default,
// which would make a wait for the screen's retrace a whole frame late. The
// timer runs at its finest (1 ms) while the program runs, and the waits are
// on a high-resolution waitable timer where the system has one (Windows 10
// from 1803), which keeps to its time without the finer tick. Either may
// still end a sleep up to about a millisecond late (two without the
// high-resolution timer), so the waits that must end on time spin that
// last stretch.
#include "host/sleep_precision.h"

#include <windows.h>
#include <timeapi.h>

#include <cstdint>
#include <cstdlib>

namespace host {

namespace {
// Not named in every SDK's headers yet; older systems refuse the flag.
constexpr DWORD highResolutionTimer = 0x00000002;
void endPreciseSleeps() { timeEndPeriod(1); }

struct SleepTimer {
    HANDLE handle = nullptr;
    bool highResolution = false;
};

const SleepTimer& sleepTimer() {
    // One for each thread that sleeps, as a timer has one due time.
    thread_local const SleepTimer timer = [] {
        SleepTimer made;
        made.handle = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimer, TIMER_ALL_ACCESS);
        made.highResolution = made.handle != nullptr;
        if (made.handle == nullptr) made.handle = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        return made;
    }();
    return timer;
}

}  // namespace

void sleepFor(std::uint64_t ns) {
    const HANDLE timer = sleepTimer().handle;
    // Relative due times are negative, in units of 100 ns.
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>((ns + 99) / 100);
    if (timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer, INFINITE);
    } else {
        Sleep(static_cast<DWORD>(ns / 1'000'000));
    }
}

std::uint64_t sleepLatenessNs() { return sleepTimer().highResolution ? 1'000'000 : 2'000'000; }

void askForPreciseSleeps() {
    static bool asked = false;
    if (asked) return;
    asked = timeBeginPeriod(1) == TIMERR_NOERROR;
    if (asked) std::atexit(endPreciseSleeps);
}

}  // namespace host
