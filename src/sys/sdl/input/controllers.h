// Game controllers in the window (sdl_controllers.cpp): opened as they are
// plugged in, several at once, their buttons given to the game as keys.
#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <string>

namespace sdlbackend {

// Starts SDL's controller support with the player's own mappings: those in
// gamecontrollerdb.txt in the player's config folder, then those of the
// SDL_GAMECONTROLLERCONFIG variable. Controllers already plugged in arrive
// as events, like those plugged in later.
void startControllers();
// The mappings of a file (gamecontrollerdb.txt's form) added to SDL's, read
// as an outside file: a regular file only, never waited for, of a size a
// mappings file has. What is wrong with it (no such line in it for this
// system included) is said on standard error; a missing file is silent.
void addMappingsFile(const std::string& file);
// Controllers on (the default) or off; off closes every controller, and
// none is opened or read until they are on again.
void setControllersEnabled(bool on);
// A controller event (plugged in, unplugged, a button, a stick).
void controllerEvent(const SDL_Event& e);
// After each batch of events: the buttons held become keys.
void lookAtControllers(uint64_t nowNs);
// How many controllers are open now.
int controllersOpen();

}  // namespace sdlbackend
