// Game controllers in the window, through SDL's game-controller API and its
// database of mappings, so that A is the south button on every controller
// SDL knows. They come and go at any time; the buttons held on all of them
// together go through the one mapping every device shares (pad_input.h).
#include "sys/sdl/input/controllers.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/pad_input.h"
#include "host/file_reading.h"
#include "host/user_folders.h"
#include "sys/sdl/input/controller_set.h"
#include "sys/sdl/options/port_options.h"
#include "sys/sdl/quiet_stderr.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

namespace {

struct ControllerState {
    bool enabled = true;
    bool started = false;   // startControllers has run
    bool subsystem = false; // SDL's controller support is up
    std::vector<SDL_GameController*> open;
    sdlpad::ControllerSet buttons;
};
ControllerState controllers;

// The player's own mappings file is read as the host reads outside files:
// a regular file only, never waiting, at most this large (the community's
// whole database is a tenth of it).
constexpr std::size_t largestMappingsFile = 4 * 1024 * 1024;

void loadPlayersMappings() {
    const std::string config = host::configFolder();
    if (!config.empty()) addMappingsFile(config + "/piledrop/gamecontrollerdb.txt");
    // SDL read the variable when it started; read again, it has the last word.
    if (const char* own = SDL_getenv("SDL_GAMECONTROLLERCONFIG")) {
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(own, static_cast<int>(std::strlen(own))), 1);
    }
}

SDL_JoystickID idOf(SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); }

void openDevice(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers.open)
        if (idOf(c) == id) return;  // already open
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) return;
    controllers.open.push_back(c);
    controllers.buttons.added(idOf(c));
}

void closeDevice(SDL_JoystickID id) {
    controllers.buttons.removed(id);
    for (auto it = controllers.open.begin(); it != controllers.open.end(); ++it) {
        if (idOf(*it) != id) continue;
        SDL_GameControllerClose(*it);
        controllers.open.erase(it);
        return;
    }
}

void closeAll() {
    for (SDL_GameController* c : controllers.open) SDL_GameControllerClose(c);
    controllers.open.clear();
    controllers.buttons.clear();
}

bool startSubsystem() {
    if (controllers.subsystem) return true;
    if (!videoAvailable()) return false;  // no window: no controller is ever read
    {
        const QuietStderr quiet;
        controllers.subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (controllers.subsystem) loadPlayersMappings();
    return controllers.subsystem;
}

}  // namespace

void addMappingsFile(const std::string& file) {
    const host::WholeFile mappings = host::readWholeFile(file, largestMappingsFile);
    using Status = host::WholeFile::Status;
    if (mappings.status == Status::read) {
        SDL_RWops* rw = SDL_RWFromConstMem(mappings.bytes.data(), static_cast<int>(mappings.bytes.size()));
        const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
        if (added < 0) {
            std::fprintf(stderr, "piledrop: %s: %s\n", file.c_str(), SDL_GetError());
        } else if (added == 0) {
            std::fprintf(stderr, "piledrop: %s has no mapping line for this system; it is ignored\n", file.c_str());
        }
    } else if (mappings.status == Status::notAFile) {
        std::fprintf(stderr, "piledrop: %s is no file; it is ignored\n", file.c_str());
    } else if (mappings.status == Status::tooLarge) {
        std::fprintf(stderr, "piledrop: %s is larger than %zu bytes; it is ignored\n", file.c_str(),
                     largestMappingsFile);
    } else if (mappings.status == Status::unreadable) {
        std::fprintf(stderr, "piledrop: cannot read %s: %s\n", file.c_str(), mappings.reason.c_str());
    }
}

void startControllers() {
    controllers.started = true;
    if (controllers.enabled) startSubsystem();
}

void setControllersEnabled(bool on) {
    controllers.enabled = on;
    if (!on) {
        closeAll();
        return;
    }
    if (!controllers.started || !startSubsystem()) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openDevice(i);
}

void controllerEvent(const SDL_Event& e) {
    if (!controllers.enabled) return;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: openDevice(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeDevice(e.cdevice.which); break;
        default: controllers.buttons.event(e); break;
    }
}

void lookAtControllers(uint64_t nowNs) {
    feedPadButtons(controllers.buttons.held(), controllers.buttons.takePressed(), nowNs);
}

int controllersOpen() { return static_cast<int>(controllers.open.size()); }

}  // namespace sdlbackend
