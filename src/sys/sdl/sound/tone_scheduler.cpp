#include "sys/sdl/sound/tone_scheduler.h"

#include <algorithm>
#include <cmath>

#include "pc/audio_synth.h"

void ToneScheduler::callback(uint64_t ns, uint64_t cursor, uint32_t length) {
    bufferLength_ = length;
    if (count_ == recent_.size()) drop();
    recent_[(head_ + count_) % recent_.size()] = {ns, static_cast<double>(cursor + length) - sampleAtNs(ns)};
    ++count_;
    // The callbacks of the last 40 ms (and at least four buffers) say
    // how far ahead of the clock the drawing may have got: enough to
    // cover callbacks that come in bursts, short enough to follow drift.
    const uint64_t window = std::max<uint64_t>(40'000'000, 4ull * length * 1'000'000'000ull / audioSampleRate);
    while (count_ > 1 && recent_[head_].ns + window < ns) drop();
    anchored_ = true;
}

double ToneScheduler::place(uint64_t ns, bool on) {
    const double clock = sampleAtNs(ns);
    if (!sounding_) {
        double lead = static_cast<double>(bufferLength_) - clock;  // no callback yet: the first is still to come
        if (anchored_) {
            lead = recent_[head_].lead;
            for (std::size_t i = 1; i < count_; ++i) lead = std::max(lead, recent_[(head_ + i) % recent_.size()].lead);
        }
        const double wanted = lead + synthLookahead + margin;
        if (!offsetSet_) {
            offset_ = wanted;
            offsetSet_ = true;
        } else if (std::abs(wanted - offset_) > tolerance) {
            // Later at once when the drawing has caught up; sooner by at
            // most half the silence since the last change, so a tone
            // never runs into the one before.
            offset_ = std::max(wanted, offset_ - (clock - lastClock_) / 2);
        }
    }
    sounding_ = on;
    lastClock_ = clock;
    return clock + offset_;
}

void ToneScheduler::drop() {
    head_ = (head_ + 1) % recent_.size();
    --count_;
}
