/*
 * Ties the replay's clock to the backend's through an anchor, one moment noted on both. waitFor
 * works out from it when a replay time falls due and moves reached_ on as the run is let go.
 * Changes of speed or pause anchor again at reached_, so the new pace counts only from there.
 */
#include "pc/playback_pace.h"

#include <algorithm>

#include "pc/clock.h"

uint64_t PlaybackPace::waitFor(uint64_t replayNs, uint64_t now) {
    if (!started_) {
        started_ = true;
        reached_ = replayNs;
        anchor(now);
        return 0;
    }
    if (replayNs <= reached_) return 0;
    if (paused_) {
        if (replayNs > stepTo_) return never;
        reached_ = replayNs;
        return 0;
    }
    // Unlimited is 0, so returning here also keeps the division below from dividing by zero.
    if (speed_ == unlimited) {
        reached_ = replayNs;
        return 0;
    }
    // At speed 4, a point 80 ms of replay past the anchor falls due 20 ms after it.
    const uint64_t due = anchorNow_ + (replayNs - anchorReplay_) / speed_;
    if (due > now) return due - now;
    reached_ = replayNs;
    if (now - due > longestLagNs) anchor(now);
    return 0;
}

void PlaybackPace::anchor(uint64_t now) {
    anchorReplay_ = reached_;
    anchorNow_ = now;
}

void PlaybackPace::setSpeed(unsigned speed, uint64_t now) {
    if (!playbackspeed::known(speed)) return;
    speed_ = speed;
    anchor(now);
}

void PlaybackPace::faster(uint64_t now) {
    constexpr auto& speeds = playbackspeed::forPlayers;
    const auto at = std::find(speeds.begin(), speeds.end(), speed_);
    if (at != speeds.end() && at + 1 < speeds.end()) setSpeed(*(at + 1), now);
}

void PlaybackPace::slower(uint64_t now) {
    constexpr auto& speeds = playbackspeed::forPlayers;
    const auto at = std::find(speeds.begin(), speeds.end(), speed_);
    if (at == speeds.end()) setSpeed(speeds.back(), now);
    else if (at != speeds.begin()) setSpeed(*(at - 1), now);
}

void PlaybackPace::togglePause(uint64_t now) {
    paused_ = !paused_;
    // A new pause lets nothing further through until a step raises this limit.
    stepTo_ = reached_;
    anchor(now);
}

void PlaybackPace::control(PaceControl c, uint64_t now) {
    switch (c) {
        case PaceControl::pause: togglePause(now); break;
        case PaceControl::step: step(now); break;
        case PaceControl::speed1: setSpeed(1, now); break;
        case PaceControl::speed2: setSpeed(2, now); break;
        case PaceControl::speed4: setSpeed(4, now); break;
        case PaceControl::speed8: setSpeed(8, now); break;
        case PaceControl::faster: faster(now); break;
        case PaceControl::slower: slower(now); break;
    }
}

void PlaybackPace::step(uint64_t now) {
    if (!paused_) togglePause(now);
    // Counting from the later of the two lets steps add up when several come before the run has
    // moved.
    stepTo_ = frameStartNs(framesAt(std::max(stepTo_, reached_)) + 1);
}
