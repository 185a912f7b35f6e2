// piledrop in the browser: the data files come packed in the page's
// download, the scores and settings live in a folder that the page keeps in
// the browser's lasting storage (loaded before the program starts), and so
// do the recorded games: the last one played, and a replay opened to be
// watched.
#include <unistd.h>

#include <array>

#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "host/file_reading.h"
#include "pc/backend.h"
#include "pc/files.h"
#include "pc/playback_speeds.h"
#include "pc/replay.h"
#include "store/stored_files.h"
#include "sys/web/page_calls.h"
#include "sys/web/page_start.h"
#include "sys/web/watching.h"

namespace {
constexpr const char* dataFolder = "/data";
constexpr const char* saveFolder = "/save";
constexpr const char* replaysFolder = "/replays";
constexpr std::size_t largestReplay = std::size_t{64} << 20;

// A save reaches lasting storage before it counts as done.
bool keepSave(const char*) { return pd_sync_save() == 0; }

// The page was opened to watch a replay of its replays folder: false
// when it was not; a replay that cannot be played ends the program.
bool watchReplay() {
    std::array<char, 64> name{};
    if (pd_watch_name(name.data(), static_cast<int>(name.size())) <= 0) return false;
    const host::WholeFile read = host::readWholeFile(std::string(replaysFolder) + "/" + name.data(), largestReplay);
    std::string why = "there is no such replay here";
    if (read.status == host::WholeFile::Status::read &&
        startPlayback(std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()), why)) {
        // A speed the page does not know leaves the replay at its own.
        std::array<char, 16> asked{};
        const int length = pd_watch_speed(asked.data(), static_cast<int>(asked.size()));
        unsigned speed = 1;
        if (length > 0 && length < static_cast<int>(asked.size()) && playbackspeed::parse(asked.data(), speed))
            startWatchingAt(speed);
        return true;
    }
    pd_watch_ended(static_cast<int>(PlaybackOutcome::Kind::cannotGoOn), why.c_str());
    backend::terminate(2);
}

// Every game played is kept as the last one.
void recordTheLastGame() {
    RecordingSetup setup;
    setup.path = std::string(replaysFolder) + "/last";
    setup.keepAsLast = true;
    setup.recordedOn = "page";
    setup.dataFiles.assign(gameDataFiles.begin(), gameDataFiles.end());
    setup.afterSave = [] { return pd_keep_replays() == 0; };
    std::string why;
    startRecording(setup, why);
}
}  // namespace

int main() {
    startPage();
    files.dataDirs = {dataFolder};
    files.dataFiles.assign(gameDataFiles.begin(), gameDataFiles.end());
    files.afterSave = keepSave;
    files.lockStorage = [] { return pd_lock_storage() == 0; };
    files.unlockStorage = pd_unlock_storage;
    // Without the save folder the files land in memory only, and the first
    // save reports its failure as the game does.
    if (::chdir(saveFolder) != 0) files.afterSave = [](const char*) { return false; };
    if (!watchReplay()) recordTheLastGame();
    programMain();
}
