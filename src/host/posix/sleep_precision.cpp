#include "host/sleep_precision.h"

#include <time.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace host {

void askForPreciseSleeps() {
#if defined(__linux__)
    // A sleep ends when it is due, not up to 50 microseconds later, so the
    // waits need only a short spin at their end.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void sleepFor(std::uint64_t ns) {
    const timespec t{static_cast<time_t>(ns / 1'000'000'000ULL), static_cast<long>(ns % 1'000'000'000ULL)};
    nanosleep(&t, nullptr);
}

std::uint64_t sleepLatenessNs() { return 60'000; }

}  // namespace host
