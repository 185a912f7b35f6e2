// The speaker gate and timer channel 2, recorded as timed events.
#include "pc/speaker.h"

#include "pc/backend.h"
#include "pc/clock.h"

SpeakerState speaker;

namespace {
void record() {
    speaker.log.push_back({nowNs(), speaker.on, speaker.divisor});
    backend::speakerChanged();
}
}  // namespace

double toneHz(uint16_t divisor) { return divisor == 0 ? 0.0 : static_cast<double>(pitHz) / divisor; }

void speakerOn(uint32_t hertz) {
    if (hertz <= 18) return;  // the divisor would not fit the timer
    speaker.divisor = static_cast<uint16_t>(1193181u / hertz);
    speaker.on = true;
    record();
}

void speakerOff() {
    speaker.on = false;
    record();
}
