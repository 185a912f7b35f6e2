// The simulator's recorded games: --record keeps the run in a replay,
// --replay plays one back as fast as it can and says how it ended.
#pragma once
#include <string>

// Call in the game's folder, before the program starts. False with the
// reason when the replay cannot be written, or cannot be played here.
bool startSimRecording(const std::string& path, std::string& why);
bool startSimPlayback(const std::string& path, std::string& why);

// The recording's end, with the run's exit status (idempotent).
void endSimRecording(int status);
// What the playback came to: the lines the simulator prints, and the
// message of a playback that did not finish as recorded ("" when it did).
std::string playbackReport(const std::string& path, int status);
std::string playbackProblem(int status);
