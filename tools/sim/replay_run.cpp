/*
 * Connects a simulator run to the replay library: it fills in a recording's setup, loads a replay
 * file into a playback, and turns the playback's outcome into text. A run is started here before
 * the game begins. At its end the recording is closed with the exit status, or a report is put
 * together from the outcome, the game's result and the saved files. The replay calls keep the
 * outcome, so nothing here holds state between one call and the next.
 */
#include "sim/replay_run.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/game_state.h"
#include "host/file_reading.h"
#include "pc/clock.h"
#include "pc/replay.h"
#include "store/stored_files.h"
#include "sys/null/headless.h"

namespace {

// With the playback still under way, this exit status tells playbackProblem that the run was cut
// off by its time limit.
constexpr int statusPastMaxSeconds = 124;
// Far more than a day's play: a larger file is no replay.
constexpr std::size_t largestReplay = std::size_t{256} << 20;

std::vector<std::string> dataFileNames() { return {gameDataFiles.begin(), gameDataFiles.end()}; }

// Eight digits padded with zeros, plus the terminator, fill the nine chars: 0x1a2b gives
// "00001a2b".
std::string hex(uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

}  // namespace

bool startSimRecording(const std::string& path, std::string& why) {
    RecordingSetup setup;
    setup.path = path;
    setup.recordedOn = "simulator";
    setup.pollCostNs = headless::pollStepNs;
    setup.dataFiles = dataFileNames();
    return startRecording(setup, why);
}

bool startSimPlayback(const std::string& path, std::string& why) {
    const host::WholeFile read = host::readWholeFile(path, largestReplay);
    if (read.status != host::WholeFile::Status::read) {
        // A status not named below adds the reader's own reason, or nothing after the path when
        // there is none.
        why = "cannot read the replay " + path +
              (read.status == host::WholeFile::Status::tooLarge ? ": it is too large to be one"
               : read.status == host::WholeFile::Status::notAFile ? ": it is not a file"
               : read.reason.empty() ? "" : ": " + read.reason);
        return false;
    }
    const std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    if (!startPlayback(bytes, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

void endSimRecording(int status) { finishRecording(status); }

// Empty for the two outcomes that count as played as recorded. Status 124 matters only while the
// playback is still under way; otherwise the outcome's own message stands.
std::string playbackProblem(int status) {
    const PlaybackOutcome& o = playbackOutcome();
    if (o.kind == PlaybackOutcome::Kind::finished || o.kind == PlaybackOutcome::Kind::endsAtGameOver) return {};
    if (o.kind == PlaybackOutcome::Kind::playing && status == statusPastMaxSeconds)
        return "the replayed run goes on past --max-seconds, " + replayPlace();
    return o.message;
}

std::string playbackReport(const std::string& path, int status) {
    const replayfile::Header& h = playbackHeader();
    const PlaybackOutcome& o = playbackOutcome();
    const GameResult result = currentGameResult();
    // Ticks and frames both come from this one reading, so they describe the same moment.
    const uint64_t now = headless::now();
    std::ostringstream out;
    out << "replay: " << path << "\n"
        << "recorded on: " << h.recordedOn << ", " << h.program << ", replay format " << h.format << "\n"
        << "games: " << o.games << "\n"
        << "score: " << result.score << "\n"
        << "lines: " << result.lines << "\n"
        << "level: " << result.level << "\n"
        << "ticks: " << ticksAt(now) << "\n"
        << "frames: " << framesAt(now) << "\n";
    for (const SavedFile& f : savedFiles()) out << "saved: " << f.name << " " << f.size << " " << hex(f.crc) << "\n";
    if (o.kind == PlaybackOutcome::Kind::finished) {
        out << "result: as recorded, exit status " << status << "\n";
    } else if (o.kind == PlaybackOutcome::Kind::endsAtGameOver) {
        out << "result: as recorded to the end of game " << o.games << ", where the recording stops\n";
    } else {
        // The same text goes out as the problem message, so the two cannot disagree.
        out << "result: " << playbackProblem(status) << "\n";
    }
    return out.str();
}
