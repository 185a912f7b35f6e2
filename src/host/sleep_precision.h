// Sleeps that end when they are due: by default a system may let a sleep
// run on a little (to save wake-ups), or to its next timer tick, which would
// make the waits for the screen's retrace late.
#pragma once
#include <cstdint>

namespace host {

// Asked once at start: sleeps end as close to their time as the system can.
void askForPreciseSleeps();
// Sleeps for about ns; a signal may end it early (the caller looks again).
void sleepFor(std::uint64_t ns);
// How late a sleep may still end once precise sleeps were asked for: a
// wait that must end on time sleeps until this much before, and spins the
// rest.
std::uint64_t sleepLatenessNs();

}  // namespace host
