// The pause: while the window is minimised or hidden the game's clock
// stands still (the time paused is taken out of it, as the browser's game
// clock does for a hidden tab), the speaker is silent, and every wait of
// the game holds until the window is back; then the game goes on where it
// was.
#include "sys/sdl/pause.h"

#include <mutex>

#include "pc/quit_request.h"

#include "sys/sdl/input/window_events.h"
#include "sys/sdl/real_time.h"
#include "sys/sdl/sound/audio_out.h"

namespace sdlbackend {

namespace {

// Read by the sound's thread too: the three change together, under the lock,
// so the clock never jumps while a pause begins or ends.
struct PauseState {
    std::mutex lock;
    bool paused = false;
    uint64_t since = 0;   // real time the pause began
    uint64_t total = 0;   // real time spent paused before it
};
PauseState pause;

constexpr uint64_t pausedLookNs = 20'000'000;

}  // namespace

uint64_t gameNs() {
    const std::lock_guard<std::mutex> held(pause.lock);
    return (pause.paused ? pause.since : realNs()) - pause.total;
}

bool gamePaused() {
    const std::lock_guard<std::mutex> held(pause.lock);
    return pause.paused;
}

void setGamePaused(bool paused) {
    {
        const std::lock_guard<std::mutex> held(pause.lock);
        if (paused == pause.paused) return;
        if (paused) pause.since = realNs();
        else pause.total += realNs() - pause.since;
        pause.paused = paused;
    }
    pauseAudio(paused);
}

void holdWhilePaused() {
    while (gamePaused() && !quitRequest.answering) {
        sleepNs(pausedLookNs);
        pumpEvents();
        leaveIfAsked();
    }
}

}  // namespace sdlbackend
