/*
 * Holds one record of the window's X11 connection and peeks at it without blocking or reading from
 * it.
 */
#include "sys/sdl/input/window_event_watch.h"

#include <SDL_syswm.h>

#if defined(PILEDROP_HAVE_X11)
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace sdlbackend {

namespace {

struct EventWatch {
#if defined(PILEDROP_HAVE_X11)
    Display* display = nullptr;
#endif
    bool known = false;  // false: the answer is always yes
};
EventWatch watch;

}  // namespace

void watchWindowEvents(SDL_Window* window) {
    // Starting from nothing known, a failed query or another window system leaves the answer at
    // yes.
    watch = EventWatch{};
#if defined(PILEDROP_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        watch.display = info.info.x11.display;
        watch.known = watch.display != nullptr;
    }
#else
    (void)window;
#endif
}

void stopWatchingWindowEvents() { watch = EventWatch{}; }

bool windowEventsMayWait() {
    if (!watch.known) return true;
#if defined(PILEDROP_HAVE_X11)
    // Xlib's queue goes first: events it has already read are gone from the socket, so the poll
    // below would miss them.
    if (XEventsQueued(watch.display, QueuedAlready) > 0) return true;
    pollfd p{ConnectionNumber(watch.display), POLLIN, 0};
    return poll(&p, 1, 0) != 0;  // readable, or an error the pump will meet
#else
    return true;
#endif
}

}  // namespace sdlbackend
