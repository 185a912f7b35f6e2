// The game's clock and the pause: while the window is minimised or hidden
// the game's clock stands still, the speaker is silent, and every wait of
// the game holds until the window is back.
#pragma once
#include <cstdint>

namespace sdlbackend {

// Real time less the time the window spent minimised or hidden.
uint64_t gameNs();
bool gamePaused();
void setGamePaused(bool paused);
// Returns once the window is back (at once when it is not paused).
void holdWhilePaused();

}  // namespace sdlbackend
