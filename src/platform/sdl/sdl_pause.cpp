// The pause: while the window is minimised or hidden the game's clock
// stands still (the time paused is taken out of it, as the browser's game
// clock does for a hidden tab), the speaker is silent, and every wait of
// the game holds until the window is back; then the game goes on where it
// was.
#include <SDL2/SDL.h>

#include <atomic>

#include "platform/sdl/sdl_backend.h"

namespace sdlbackend {

namespace {

struct PauseState {
    std::atomic<bool> paused{false};
    std::atomic<uint64_t> since{0};   // real time the pause began
    std::atomic<uint64_t> total{0};   // real time spent paused before it
};
PauseState pause;

constexpr uint64_t pausedLookNs = 20'000'000;

}  // namespace

uint64_t gameNs() {
    const uint64_t total = pause.total.load();
    return (pause.paused.load() ? pause.since.load() : realNs()) - total;
}

bool gamePaused() { return pause.paused.load(); }

void setGamePaused(bool paused) {
    if (paused == pause.paused.load()) return;
    if (paused) {
        pause.since.store(realNs());
        pause.paused.store(true);
    } else {
        pause.total.store(pause.total.load() + (realNs() - pause.since.load()));
        pause.paused.store(false);
    }
    pauseAudio(paused);
}

void holdWhilePaused() {
    while (pause.paused.load()) {
        sleepNs(pausedLookNs);
        pumpEvents();
        leaveIfAsked();
    }
}

}  // namespace sdlbackend
