// Recorded games. Everything from outside that the game's logic reads
// passes through the PC's services: the keys taken from the keyboard buffer,
// whether one is waiting, the tick and calendar clocks, the retraces, the
// display probe, memory blocks and the files. While a run is recorded each
// answer goes into the replay as it is given; while one is played back the
// services give the recorded answers instead of asking the backend, and
// check that the game asks for the same things in the same order. The
// first difference stops the playback at once, with a message that says
// where: a game that plays differently is never shown as if it were the
// recorded one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/replay_format.h"

using replayfile::GameResult;
using replayfile::SavedFile;

enum class ReplayMode : uint8_t { off, recording, playing };

struct ReplayState {
    ReplayMode mode = ReplayMode::off;
    // The game's score, lines and level as they stand (the game sets it),
    // kept at the end of the run.
    GameResult (*currentResult)() = nullptr;
};
extern ReplayState replayState;

inline bool replayRecording() { return replayState.mode == ReplayMode::recording; }
inline bool replayPlaying() { return replayState.mode == ReplayMode::playing; }

// Recording: where the replay goes and what its header says.
struct RecordingSetup {
    std::string path;
    // A file of its own is made at the start and grows as the game is
    // played, by a plain write of each block as it is closed (a kill keeps
    // it), flushed to the disk at every game over and at the end. The last
    // game is kept whole instead: replaced by the recording so far, through
    // the one safe writer, at every game over, every half minute away from
    // play (in the menu, on a screen that waits) and at the end, but not
    // before the run's first game over: a run without a game never replaces
    // the last one.
    bool keepAsLast = false;
    std::string recordedOn;   // "simulator", "window", "page"
    uint64_t pollCostNs = 0;  // virtual time a poll costs on this backend (0: real time)
    std::vector<std::string> dataFiles;  // kept as checksums, not whole
    // Called once the last game is saved, to make it last (the page copies its
    // replays to lasting storage); false makes the save a failure.
    bool (*afterSave)() = nullptr;
};
// Call before the program starts, in the folder the game runs in (the
// header names the data files found from there). False with the reason
// when the file cannot be made.
bool startRecording(const RecordingSetup& setup, std::string& why);
// A problem that stopped the recording while the game went on ("" when none).
const std::string& recordingTrouble();

// Playback: the replay's bytes, checked; the data files found from the
// current folder must be the recorded ones. False with the reason when the
// file is no replay, damaged, of a format not read, or the data differs.
struct PlaybackLimits {
    // Reads in a row while the replayed clock stands still, past which the
    // replay counts as damaged (a real run makes a few thousand at most).
    uint64_t readsWithoutTime = uint64_t{1} << 26;
};
bool startPlayback(const std::vector<uint8_t>& file, std::string& why, PlaybackLimits limits = {});
const replayfile::Header& playbackHeader();

// How a playback ended.
struct PlaybackOutcome {
    enum class Kind : uint8_t {
        playing,     // not ended yet
        finished,    // the recorded run played to its end and matched it
        outOfStep,   // the game asked for something else than the recording holds, or ended differently
        cutOff,      // the recording stops before the run's end (stopped while recording)
        cannotGoOn,  // this machine cannot give what the recording needs (memory, a data file)
        stopped,     // the player stopped it
        endsAtGameOver,  // as recorded up to a game's end, where the recording was kept and stops
    };
    Kind kind = Kind::playing;
    std::string message;
    int recordedStatus = 0;
    GameResult recordedResult;
    std::vector<SavedFile> recordedFiles;
    uint32_t games = 0;  // games that came to their end
};
const PlaybackOutcome& playbackOutcome();
// The exit status the playback ends with: the recorded one when it
// finished, 0 when it ends at a game over, 2 when the recording was cut
// off, 4 out of step.
int playbackExitStatus();
constexpr int outOfStepStatus = 4;
constexpr int cutOffStatus = 2;
// The player stops watching (the window closed, Esc): the program ends.
[[noreturn]] void stopPlayback();

// The files saved while recording or playing back, as they were left.
std::vector<SavedFile> savedFiles();

// Where the replay stands, for messages: "read 1234 (tick 56, retrace 789)".
std::string replayPlace();

// The services' side. Each simple read: the live answer is recorded, or
// the recorded one given (asked: what the game asks, checked).
void recordRead(replayfile::Read kind, int64_t value);
int64_t playRead(replayfile::Read kind, int64_t asked = 0);
void recordKeystroke(Keystroke key);
Keystroke playKeystroke();
void recordAlloc(uint32_t bytes, bool given);
bool playAlloc(uint32_t bytes);
// The replayed clock (playback), in nanoseconds since the start.
uint64_t replayClockNs();
// A quit request or the page going away was answered here (recording);
// the game's exit with its status (both).
void recordQuitAnswered();
void recordLeavingAnswered();
void replayProgramEnds(int status);
// A recording's end where the program is ended from outside the game (a
// backend's own end): the end is kept with that status.
void finishRecording(int status);
// A game came to its end: its result is kept, and what is recorded so far
// is written out.
void noteGameOver(const GameResult& result);
// The playback cannot go on on this machine (it does not come back).
[[noreturn]] void replayCannotGoOn(const std::string& what);
// Leaves recording or playback (tests; the end of the program).
void stopReplay();
