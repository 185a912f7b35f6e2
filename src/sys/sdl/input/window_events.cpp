// Keys and window events: the window's key events become the PC's
// keystrokes (key_events.h, pc/key_composer.h), and so do the controllers' buttons
// (sdl_controllers.cpp); closing the window or a signal is a quit request,
// which the game answers where it stands (pc/quit_request.h).
#include "sys/sdl/input/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "frontend/pad_input.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/quit_request.h"
#include "pc/replay.h"
#include "sys/sdl/input/controllers.h"
#include "sys/sdl/input/key_events.h"
#include "sys/sdl/input/window_event_watch.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/pause.h"
#include "sys/sdl/real_time.h"
#include "sys/sdl/replay/recorded_games.h"
#include "sys/sdl/video/screenshot.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

volatile std::sig_atomic_t quitSignal = 0;
bool quitRequested = false;

namespace {

KeyComposer keys;

// The window system is asked for its events when it may have some; also
// whenever a key waits for its character or is held (an input method may
// send the character by other ways than the window system), while
// controllers are connected (their events come with the asking), and at
// least this often for the window system's own timekeeping (a focus change
// it holds back, the screen saver kept off, a controller plugged in).
constexpr uint64_t longestWithoutAskingNs = 250'000'000;
uint64_t lastAskedNs = 0;

bool windowSystemToAsk() {
    const uint64_t now = realNs();
    if (keys.nextDueNs() == std::numeric_limits<uint64_t>::max() && controllersOpen() == 0 &&
        now - lastAskedNs < longestWithoutAskingNs && !windowEventsMayWait()) {
        return false;
    }
    lastAskedNs = now;
    return true;
}

// Away from the window during play: to the menu, as Esc does. The game
// throws away the keys pressed while a dropped piece falls and lands, the
// Esc among them, so the request holds until play reads it: while the game
// is in play, an Esc is put in the keyboard buffer again whenever the buffer
// is empty. Keys the player pressed during a landing are still thrown away.
bool leavingPlay = false;

void holdLeavingPlay() {
    if (!leavingPlay) return;
    if (keyWait() != KeyWait::play) {
        leavingPlay = false;  // the game is at the menu (or play ended)
        return;
    }
    if (keystrokesWaiting() == 0) pushKeystroke({scan::esc, 27});
}

void keyEvent(const SDL_Event& e) {
    // Watching a replay, the keys are the player's controls.
    if (replayPlaying()) {
        watchingKeyEvent(e);
        return;
    }
    switch (feedKeyEvent(keys, e, realNs())) {
        case WindowKey::fullScreen: toggleFullscreen(); break;
        case WindowKey::screenshot: saveScreenshot(); break;
        case WindowKey::none: break;
    }
}

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            keys.focusLost();
            if (options.pauseOnFocusLoss && keyWait() == KeyWait::play) {
                pushKeystroke({scan::esc, 27});
                leavingPlay = true;
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: repaintNeeded(); break;
        default: break;
    }
}

}  // namespace

void pumpEvents() {
    if (!windowOpen()) return;
    SDL_Event e;
    // One look at the window system, then what it brought, one by one (a
    // poll per event would ask the window system again each time).
    if (windowSystemToAsk()) SDL_PumpEvents();
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT: keyEvent(e); break;
            case SDL_WINDOWEVENT: windowEvent(e.window); break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION: controllerEvent(e); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: repaintNeeded(); break;
            default: break;
        }
    }
    keys.tick(realNs());
    holdLeavingPlay();
    lookAtControllers(realNs());
    updateTitle();
    // While a quit is answered the game is not held: the answer's fades
    // and waits run on the game's clock, which a pause would stop.
    setGamePaused(windowHidden() && !quitRequest.answering);
}

uint64_t keysDueNs() { return std::min(keys.nextDueNs(), padRepeatDueNs()); }

void leaveIfAsked() {
    if (quitSignal != 0 || quitRequested) {
        requestQuit();
        setGamePaused(false);  // minimised or not, the game ends now
    }
    answerQuitRequest();  // once: the answer's own waits come back through here
}

}  // namespace sdlbackend
