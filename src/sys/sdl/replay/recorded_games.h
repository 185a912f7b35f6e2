// Recorded games in the window: every run is recorded, kept as the last
// game played ("last" in the game's folder) or in the file --record names;
// --replay shows a recorded run instead of playing, at its own pace, with
// keys to pause it, step it a retrace at a time, speed it up and stop it.
#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <string>

namespace sdlbackend {

// The folder the program was started in, before it goes to the game's.
void noteStartFolder(const std::string& folder);
// Before the program starts, in the game's folder, once the data folders
// are known. Ends the program (status 2) when the replay to watch cannot
// be played here or the file to record to cannot be written.
void startRecordedGames();

// Watching: how much longer (of the game's clock) before the replayed
// run's clock may stand at replayNs (PlaybackPace::never while paused),
// and the player's keys, which never reach the replayed game.
uint64_t watchingWaitFor(uint64_t replayNs);
void watchingKeyEvent(const SDL_Event& e);
// The speaker sounds only while the replay goes at its own speed.
bool watchingAloud();
// On the way out: what went wrong with the recording or the replay is said
// on the terminal; a replay that stopped short keeps the window until a key.
void finishRecordedGames(int status);

}  // namespace sdlbackend
