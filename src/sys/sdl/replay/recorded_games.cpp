/*
 * Records the game being played, or plays a replay back in the window at a pace set by keys.
 * startRecordedGames chooses between the two from replayChoice, so readOptions has to come first,
 * as does noteStartFolder where relative paths depend on it. While a replay is watched, key events
 * change one shared pace, and the waits and the question of sound are answered from that same
 * pace. finishRecordedGames reports how it went and may hold the window open on a replay that
 * stopped short.
 */
#include "sys/sdl/replay/recorded_games.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/file_reading.h"
#include "host/paths.h"
#include "pc/replay.h"
#include "store/stored_files.h"
#include "sys/sdl/input/window_events.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/pause.h"
#include "pc/playback_pace.h"
#include "sys/sdl/video/screenshot.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

namespace {

// The last game played, in the game's folder beside its scores.
constexpr const char* lastGameName = "last";
// Far more than a day's play: a larger file is no replay.
constexpr std::size_t largestReplay = std::size_t{256} << 20;

// The path is kept for the messages at the end, the pace for the keys and waits in between.
struct Watching {
    std::string path;
    PlaybackPace pace;
};
Watching watching;
std::string startFolder;

// A path given on the command line, from the folder the player started
// the game in (the launcher goes into the game's folder first and says
// where it came from; on Windows the game goes there itself).
std::string fromStartFolder(const std::string& path) {
    const char* fromLauncher = std::getenv("PILEDROP_START_FOLDER");
    // A variable that is set but empty counts as not set; otherwise it wins over the folder given
    // to noteStartFolder.
    const std::string start = fromLauncher != nullptr && *fromLauncher != '\0' ? fromLauncher : startFolder;
    if (path.empty() || host::isAbsolutePath(path) || start.empty()) return path;
    return start + "/" + path;
}

// A replay to watch: from the start folder, or, when it is not there, the
// game's folder ("piledrop --replay last" watches the last game played).
std::string replayToWatch(const std::string& path) {
    const std::string fromStart = fromStartFolder(path);
    // An unchanged path is empty, absolute or without a known start folder, so there is no second
    // place to look.
    if (fromStart == path) return path;
    auto there = [](const std::string& p) {
        host::OsFile file;
        // Anything but missing counts as found. A file that exists but cannot be opened is thus
        // reported as such, and not passed over for one of the same name in the game's folder.
        const bool found = host::openForReading(p, file) != host::OpenResult::missing;
        host::closeOsFile(file);
        return found;
    };
    // When neither place has it, the start folder's path is returned, so the error names where the
    // player most likely meant.
    return !there(fromStart) && there(path) ? path : fromStart;
}

// Ends with status 2, as a bad flag does in readOptions. Callers rely on it not returning and have
// no code for going on after it.
[[noreturn]] void cannot(const std::string& what) {
    std::fprintf(stderr, "piledrop: %s\n", what.c_str());
    std::exit(2);
}

void showPace() {
    const PlaybackPace& p = watching.pace;
    std::string subtitle = "replay";
    if (p.speed() != 1) subtitle += " " + std::string(playbackspeed::shown(p.speed()));
    if (p.paused()) subtitle += ", paused (Space goes on, Right steps a retrace)";
    setWindowSubtitle(subtitle);
}

// Each failure ends the program, so the path and pace are set only once playback has really
// started.
void startWatching(const std::string& path) {
    if (!videoAvailable()) cannot("a replay is watched in a window, and there is no display");
    const host::WholeFile read = host::readWholeFile(path, largestReplay);
    if (read.status != host::WholeFile::Status::read) {
        cannot("cannot read the replay " + path +
               (read.status == host::WholeFile::Status::tooLarge ? ": it is too large to be one"
                : read.status == host::WholeFile::Status::notAFile ? ": it is not a file"
                : read.reason.empty() ? "" : ": " + read.reason));
    }
    std::string why;
    if (!startPlayback(std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()), why)) cannot(path + ": " + why);
    watching.path = path;
    // The pace is given gameNs throughout, which stands still while the window is hidden, so that
    // hidden time is not counted as time to play.
    watching.pace.setSpeed(replayChoice.speed, gameNs());
    showPace();
}

}  // namespace

void noteStartFolder(const std::string& folder) { startFolder = folder; }

void startRecordedGames() {
    if (!replayChoice.watch.empty()) {
        startWatching(replayToWatch(replayChoice.watch));
        return;
    }
    RecordingSetup setup;
    setup.recordedOn = "window";
    setup.dataFiles.assign(gameDataFiles.begin(), gameDataFiles.end());
    if (replayChoice.record.empty()) {
        setup.path = lastGameName;
        setup.keepAsLast = true;
    } else {
        setup.path = fromStartFolder(replayChoice.record);
    }
    std::string why;
    // Only a recording the player asked for stops the program when it cannot start; without the
    // automatic one the game is still played.
    if (!startRecording(setup, why) && !replayChoice.record.empty()) cannot("cannot record: " + why);
}

void watchingKeyEvent(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return;  // releases and text: nothing to do
    auto pace = [](PaceControl c) { watching.pace.control(c, gameNs()); };
    const SDL_Keymod mods = SDL_GetModState();
    switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_Q: quitRequested = true; break;
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_P: pace(PaceControl::pause); break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_PERIOD: pace(PaceControl::step); break;
        case SDL_SCANCODE_1: pace(PaceControl::speed1); break;
        case SDL_SCANCODE_2: pace(PaceControl::speed2); break;
        case SDL_SCANCODE_4: pace(PaceControl::speed4); break;
        case SDL_SCANCODE_8: pace(PaceControl::speed8); break;
        case SDL_SCANCODE_KP_PLUS:
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_UP: pace(PaceControl::faster); break;
        case SDL_SCANCODE_KP_MINUS:
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_DOWN: pace(PaceControl::slower); break;
        case SDL_SCANCODE_F11: toggleFullscreen(); break;
        case SDL_SCANCODE_RETURN:
            // Return without Alt changes nothing.
            if ((mods & KMOD_ALT) != 0) toggleFullscreen();
            break;
        case SDL_SCANCODE_F12: saveScreenshot(); break;
        // Other keys leave before showPace, as they cannot have changed what the title says.
        default: return;
    }
    showPace();
}

uint64_t watchingWaitFor(uint64_t replayNs) { return watching.pace.waitFor(replayNs, gameNs()); }

bool watchingAloud() { return watching.pace.asPlayed(); }

void finishRecordedGames(int status) {
    // Said before the check for a replay, because trouble with a recording arises in runs that
    // play none.
    if (!recordingTrouble().empty()) std::fprintf(stderr, "piledrop: %s\n", recordingTrouble().c_str());
    if (!replayPlaying()) return;
    const PlaybackOutcome& o = playbackOutcome();
    if (o.kind == PlaybackOutcome::Kind::finished) {
        const GameResult r = o.recordedResult;
        std::printf("\npiledrop: %s played to its end as recorded: score %u, lines %u, level %u\n", watching.path.c_str(),
                    static_cast<unsigned>(r.score), static_cast<unsigned>(r.lines), static_cast<unsigned>(r.level));
    } else if (o.kind == PlaybackOutcome::Kind::endsAtGameOver) {
        std::printf("\npiledrop: %s played as recorded to the end of game %u, where the recording stops\n",
                    watching.path.c_str(), static_cast<unsigned>(o.games));
    }
    // Standard output may be buffered; flushing it keeps its lines ahead of the error message
    // below.
    std::fflush(stdout);
    // These ends need no error message; any other kind goes on to the message and perhaps the
    // waiting window.
    if (o.kind == PlaybackOutcome::Kind::finished || o.kind == PlaybackOutcome::Kind::stopped ||
        o.kind == PlaybackOutcome::Kind::endsAtGameOver) {
        return;
    }
    std::fprintf(stderr, "piledrop: %s: %s\n", watching.path.c_str(), o.message.c_str());
    // With no window, or with a status of 0, there is nothing to hold open.
    if (!windowOpen() || status == 0) return;
    // The picture where it stopped, until the player has seen it.
    setWindowSubtitle("the replay stopped short (the terminal says why); a key closes the window");
    showFrame();
    SDL_Event e;
    // SDL_WaitEvent gives 0 on an error, which ends the wait instead of looping for ever.
    while (SDL_WaitEvent(&e) != 0) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            break;
        }
        // The game no longer draws by now, so window events such as being uncovered or resized
        // have to bring the picture back here.
        if (e.type == SDL_WINDOWEVENT) {
            repaintNeeded();
            showFrame();
        }
    }
}

}  // namespace sdlbackend
