#include "host/sleep_precision.h"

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

}  // namespace host
