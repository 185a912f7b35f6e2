// Sleeps that end when they are due: by default a system may let a sleep
// run on a little (to save wake-ups), which would make the waits for the
// screen's retrace late.
#pragma once

namespace host {

void askForPreciseSleeps();

}  // namespace host
