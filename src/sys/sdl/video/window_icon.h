// The window's icon: the game's own, installed with it.
#pragma once
#include <SDL_video.h>

namespace sdlbackend {

// Leaves the desktop's own icon when no icon file can be read.
void setWindowIcon(SDL_Window* window);

}  // namespace sdlbackend
