// piledrop: the game in a window, with the keyboard and sound.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "frontend/main_menu.h"
#include "host/paths.h"
#include "host/program_start.h"
#include "host/quit_signals.h"
#include "host/sleep_precision.h"
#include "host/user_folders.h"
#include "host/utf8_path.h"
#include "pc/files.h"
#include "sys/sdl/input/controllers.h"
#include "sys/sdl/input/window_events.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/quiet_stderr.h"
#include "sys/sdl/replay/recorded_games.h"
#include "sys/sdl/sound/audio_out.h"
#include "sys/sdl/video/gpu_probe.h"

namespace {

// The data files are looked for in the current directory first (the files
// code does that), then beside the executable, then in the installed data
// folder (found from the executable, so an installed tree can be moved, and
// where it was installed).
void findData() {
    files.dataFiles = {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX", "PILEDROP.FNT"};
    if (char* base = SDL_GetBasePath()) {
        const std::string dir = base;
        SDL_free(base);
        files.dataDirs.push_back(dir);
#ifdef PILEDROP_RELATIVE_DATA_DIR
        files.dataDirs.push_back(dir + PILEDROP_RELATIVE_DATA_DIR);
#endif
    }
#ifdef PILEDROP_INSTALLED_DATA_DIR
    files.dataDirs.push_back(PILEDROP_INSTALLED_DATA_DIR);
#endif
}

#ifdef _WIN32
// Windows has no launcher to start the game in the player's own game
// folder, as the "piledrop" command does elsewhere: the game goes there
// itself, to its folder under the local application data folder
// (%LOCALAPPDATA%\piledrop), so that the scores and settings are the same
// wherever it is started from. Where that folder cannot be made, it stays
// in the folder it was started in, and says so.
void enterGameFolder() {
    const std::string data = host::dataFolder();
    if (data.empty()) return;
    const std::string folder = utf8Of(systemPath(data) / "piledrop");
    std::string reason;
    std::error_code error;
    if (host::makeFolders(folder, reason)) {
        std::filesystem::current_path(systemPath(folder), error);
        if (!error) return;
        reason = "cannot go to " + folder + ": " + error.message();
    }
    std::fprintf(stderr, "piledrop: %s; the game keeps its files in %s\n", reason.c_str(),
                 host::currentFolder().c_str());
}
#endif

// Without a display the game says so itself (the display probe). SDL's
// stand-ins for a display show nothing, so they count as none unless they
// were asked for by name.
void startVideo() {
    {
        const sdlbackend::QuietStderr quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool standIn = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (standIn && (asked == nullptr || SDL_strcmp(asked, driver) != 0)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main(int argc, char** argv) {
    startProgram(argc, argv);
    // Before anything that could take time (reading the options file): a
    // request to end is from then on answered by the game's own way out.
    host::catchQuitSignals(sdlbackend::quitSignal);
    // Replays named on the command line are found from where it started.
    sdlbackend::noteStartFolder(host::currentFolder());
#ifdef _WIN32
    enterGameFolder();
#endif
    sdlbackend::readOptions(argc, argv);
    // The game leaves through its own exit on these signals, not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The desktop matches the window to its desktop entry by this name.
    // SDL reads it from its environment variables (as hints set here it is
    // not taken); one the player set is left as it is.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "org.piledrop.piledrop", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.piledrop.piledrop", 0);
    host::askForPreciseSleeps();
    findData();
    sdlbackend::startGpuProbe();
    startVideo();
    sdlbackend::startControllers();
    if (!sdlbackend::options.controllers) sdlbackend::setControllersEnabled(false);
    sdlbackend::openAudio();
    sdlbackend::startRecordedGames();
    programMain();
}
