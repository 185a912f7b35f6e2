// Whether the window system may have something for the game, without asking
// it: on X11, its connection has bytes to read or Xlib holds events already
// read. A poll that finds neither need not pump the window's events, which
// on X11 costs a few system calls each time. Elsewhere (Wayland, no X11 at
// build time) the answer is always yes.
#pragma once
#include <SDL_video.h>

namespace sdlbackend {

void watchWindowEvents(SDL_Window* window);  // when the window opens
void stopWatchingWindowEvents();             // before it closes
bool windowEventsMayWait();

}  // namespace sdlbackend
