// The pace at which a backend on real time (the window, the page) shows a
// replay: the replayed run's clock against the backend's own, at the speed
// the player chose, held while the player pauses it, and let on by one
// retrace at a time. Pure: tests drive it on made-up clocks.
#pragma once
#include <cstdint>
#include <limits>

#include "pc/playback_speeds.h"

// What the player can do to a replay shown.
enum class PaceControl : uint8_t { pause, step, speed1, speed2, speed4, speed8, faster, slower };

class PlaybackPace {
public:
    static constexpr unsigned unlimited = playbackspeed::unlimited;
    static constexpr uint64_t never = std::numeric_limits<uint64_t>::max();
    // Further behind than this (the machine could not keep up), the pace
    // starts again from where the run stands rather than race to catch up.
    static constexpr uint64_t longestLagNs = 100'000'000;

    // The replayed clock would stand at replayNs; the window's clock is at
    // now. How much longer (of the window's clock) before it may: 0 when
    // it may now, never while paused (until a step or the end of the pause).
    uint64_t waitFor(uint64_t replayNs, uint64_t now);

    // Any of playbackspeed's; another is ignored.
    void setSpeed(unsigned speed, uint64_t now);
    // Through the players' speeds; slower from past them goes to the
    // fastest of theirs, faster stays there.
    void faster(uint64_t now);
    void slower(uint64_t now);
    void togglePause(uint64_t now);
    // Paused (a step pauses first): the run goes on to its next retrace.
    void step(uint64_t now);
    void control(PaceControl c, uint64_t now);

    unsigned speed() const { return speed_; }  // times its own, or unlimited
    bool paused() const { return paused_; }
    // Shown as it was played: at its own speed and running.
    bool asPlayed() const { return speed_ == 1 && !paused_; }

private:
    void anchor(uint64_t now);

    bool started_ = false;
    uint64_t anchorReplay_ = 0;  // the replayed clock...
    uint64_t anchorNow_ = 0;     // ...stood there at this time of the window's
    uint64_t reached_ = 0;       // the replayed clock as far as it has been let go
    unsigned speed_ = 1;
    bool paused_ = false;
    uint64_t stepTo_ = 0;        // paused: the run may go on up to here
};
