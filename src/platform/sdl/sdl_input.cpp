// Keys and window events. Key positions become PC scan codes; the layout's
// own text gives the character codes; a held key repeats as the PC's
// typematic did. F11 and Alt+Enter (full screen) and F12 (screenshot) are
// the window's own and never reach the game.
#include <SDL2/SDL.h>

#include "frontend/startup.h"
#include "platform/keyboard.h"
#include "platform/sdl/scancode_map.h"
#include "platform/sdl/sdl_backend.h"

namespace sdlbackend {

volatile std::sig_atomic_t quitSignal = 0;
bool quitRequested = false;

namespace {

// The PC's typematic: about half a second before the first repeat, then
// about 10.9 repeats a second.
constexpr uint64_t repeatDelayNs = 500'000'000;
constexpr uint64_t repeatPeriodNs = 91'743'119;
// How long a key of the main block waits for its character.
constexpr uint64_t textWaitNs = 40'000'000;

struct InputState {
    // A key of the main block waits for the character the layout types
    // (an input method may send it a little later than the key).
    bool pending = false;
    Keystroke pendingKey;
    uint64_t pendingSinceNs = 0;
    SDL_Scancode pendingPosition = SDL_SCANCODE_UNKNOWN;
    bool pendingReleased = false;  // let go before its character came: no repeat
    // The key held last, which repeats.
    bool held = false;
    SDL_Scancode heldPosition = SDL_SCANCODE_UNKNOWN;
    Keystroke heldKey;
    uint64_t nextRepeatNs = 0;
    bool leaving = false;
};
InputState input;

void deliver(Keystroke key, SDL_Scancode position, bool stillHeld = true) {
    pushKeystroke(key);  // a full buffer drops it, as the BIOS did
    input.held = stillHeld;
    input.heldPosition = position;
    input.heldKey = key;
    input.nextRepeatNs = realNs() + repeatDelayNs;
}

void deliverPending() {
    if (!input.pending) return;
    input.pending = false;
    deliver(input.pendingKey, input.pendingPosition, !input.pendingReleased);
}

bool isWindowKey(const SDL_Keysym& k) {
    const bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
    return k.scancode == SDL_SCANCODE_F11 || k.scancode == SDL_SCANCODE_F12 ||
           (enter && (k.mod & KMOD_ALT) != 0);
}

void keyDown(const SDL_KeyboardEvent& e) {
    if (e.repeat != 0) return;  // the typematic below makes the repeats
    deliverPending();
    const SDL_Keysym& k = e.keysym;
    if (isWindowKey(k)) {
        if (k.scancode == SDL_SCANCODE_F12) saveScreenshot();
        else toggleFullscreen();
        input.held = false;
        return;
    }
    const sdlkeys::KeyCode code = sdlkeys::pcKey(k.scancode);
    if (code.scanCode == 0) return;  // Shift, Ctrl, Alt, the locks
    Keystroke key{code.scanCode, code.charCode};
    if ((k.mod & KMOD_ALT) != 0) {
        key.charCode = 0;  // Alt with a key gives no character
    } else if ((k.mod & KMOD_CTRL) != 0) {
        // Ctrl with a letter gives its control code (A = 1).
        key.charCode = (k.sym >= SDLK_a && k.sym <= SDLK_z) ? static_cast<uint8_t>(k.sym - SDLK_a + 1) : 0;
    } else if (sdlkeys::takesLayoutText(k.scancode)) {
        input.pending = true;
        input.pendingKey = {code.scanCode, 0};
        input.pendingSinceNs = realNs();
        input.pendingReleased = false;
        input.pendingPosition = k.scancode;
        return;
    }
    deliver(key, k.scancode);
}

void keyUp(const SDL_KeyboardEvent& e) {
    if (input.pending && input.pendingPosition == e.keysym.scancode) input.pendingReleased = true;
    if (input.held && input.heldPosition == e.keysym.scancode) input.held = false;
}

void textTyped(const SDL_TextInputEvent& e) {
    if (!input.pending) return;  // text of a keypad or other key: its code is fixed
    input.pendingKey.charCode = sdlkeys::charFromText(e.text);
    deliverPending();
}

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input.held = false; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: repaintNeeded(); break;
        default: break;
    }
}

void repeatHeldKey() {
    if (!input.held) return;
    const uint64_t now = realNs();
    while (input.held && now >= input.nextRepeatNs) {
        pushKeystroke(input.heldKey);
        input.nextRepeatNs += repeatPeriodNs;
    }
}

}  // namespace

void pumpEvents() {
    if (!windowOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_KEYDOWN: keyDown(e.key); break;
            case SDL_KEYUP: keyUp(e.key); break;
            case SDL_TEXTINPUT: textTyped(e.text); break;
            case SDL_WINDOWEVENT: windowEvent(e.window); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: repaintNeeded(); break;
            default: break;
        }
    }
    // The layout typed nothing for the key in time: it has no character.
    if (input.pending && realNs() - input.pendingSinceNs > textWaitNs) deliverPending();
    repeatHeldKey();
}

void leaveIfAsked() {
    if (input.leaving || (quitSignal == 0 && !quitRequested)) return;
    input.leaving = true;  // shutDown's own fade comes back through here
    shutDown();
}

}  // namespace sdlbackend
