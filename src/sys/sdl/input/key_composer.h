// Keystrokes as the PC's keyboard BIOS made them, from the window's key
// events: the key's position gives the scan code, the layout's own text the
// character (printable ASCII as it is, any other character its code page 437
// code or 255), a held key repeats as the PC's typematic did, and the
// window's own keys (F11 and Alt+Enter for full screen, F12 for a
// screenshot) never become keystrokes. A key of the main block whose text
// never comes (a dead key, whose accent goes to the next key) makes no
// keystroke. Needs only SDL's headers, so tests can drive it without a
// display.
#pragma once
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "pc/keyboard.h"
#include "pc/typematic.h"
#include "sys/sdl/input/scancode_map.h"

namespace sdlkeys {

// The PC's typematic.
constexpr uint64_t repeatDelayNs = typematic::delayNs;
constexpr uint64_t repeatPeriodNs = typematic::periodNs;
// How long a key of the main block waits for its character (an input
// method may send it a little after the key); one whose character has not
// come by then, or when the next key is pressed, makes no keystroke.
constexpr uint64_t textWaitNs = 40'000'000;

enum class WindowKey { none, fullScreen, screenshot };

struct KeyComposer {
    std::vector<Keystroke> ready;  // keystrokes made, oldest first, for the buffer

    WindowKey keyDown(SDL_Scancode position, uint16_t mod, SDL_Keycode sym, bool autoRepeat, uint64_t now) {
        if (autoRepeat) return WindowKey::none;  // the typematic below makes the repeats
        pending = false;  // a key still waiting had no text: a dead key
        const bool enter = position == SDL_SCANCODE_RETURN || position == SDL_SCANCODE_KP_ENTER;
        if (position == SDL_SCANCODE_F11 || position == SDL_SCANCODE_F12 || (enter && (mod & KMOD_ALT) != 0)) {
            held = false;
            return position == SDL_SCANCODE_F12 ? WindowKey::screenshot : WindowKey::fullScreen;
        }
        const KeyCode code = pcKey(position);
        if (code.scanCode == 0) return WindowKey::none;  // Shift, Ctrl, Alt, the locks
        Keystroke key{code.scanCode, code.charCode};
        // AltGr (right Alt, or Ctrl with right Alt) types the layout's third
        // characters, such as "@" on many European boards: it is no Alt.
        const bool altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
        if ((mod & KMOD_LALT) != 0 && !altGr) {
            key.charCode = 0;  // Alt with a key gives no character
        } else if ((mod & KMOD_CTRL) != 0 && !altGr) {
            // Ctrl with a letter gives its control code (A = 1).
            key.charCode = (sym >= SDLK_a && sym <= SDLK_z) ? static_cast<uint8_t>(sym - SDLK_a + 1) : 0;
        } else if ((mod & KMOD_NUM) != 0 && numLockChar(position) != 0) {
            key.charCode = numLockChar(position);
        } else if (takesLayoutText(position)) {
            held = false;  // the key pressed last repeats, once its character is in
            pending = true;
            pendingKey = {code.scanCode, 0};
            pendingPosition = position;
            pendingSinceNs = now;
            pendingReleased = false;
            return WindowKey::none;
        }
        deliver(key, position, true, now);
        return WindowKey::none;
    }

    void keyUp(SDL_Scancode position) {
        if (pending && pendingPosition == position) pendingReleased = true;
        if (held && heldPosition == position) held = false;
    }

    // Text typed by the layout: the character of the key waiting for one
    // (after a dead key, the accented letter of the key that followed it).
    // Text of a keypad or other key is not taken: its code is fixed.
    void text(const char* utf8) {
        if (!pending) return;
        const uint8_t code = charFromText(utf8);
        if (code == 0) return;
        pendingKey.charCode = code;
        deliverPending();
    }

    void focusLost() { held = false; }

    // After each batch of events: a key whose character did not come in time
    // makes no keystroke; a held key repeats.
    void tick(uint64_t now) {
        if (pending && now - pendingSinceNs > textWaitNs) pending = false;
        while (held && now >= nextRepeatNs) {
            ready.push_back(heldKey);
            nextRepeatNs += repeatPeriodNs;
        }
    }

    // When tick next has work without an event: a key's wait for its
    // character running out, or a held key's repeat (the largest value: none).
    uint64_t nextDueNs() const {
        uint64_t due = std::numeric_limits<uint64_t>::max();
        if (pending) due = pendingSinceNs + textWaitNs + 1;
        if (held) due = std::min(due, nextRepeatNs);
        return due;
    }

private:
    bool pending = false;
    Keystroke pendingKey;
    SDL_Scancode pendingPosition = SDL_SCANCODE_UNKNOWN;
    uint64_t pendingSinceNs = 0;
    bool pendingReleased = false;  // let go before its character came: no repeat
    bool held = false;             // the key pressed last, still down, repeats
    SDL_Scancode heldPosition = SDL_SCANCODE_UNKNOWN;
    Keystroke heldKey;
    uint64_t nextRepeatNs = 0;

    void deliver(Keystroke key, SDL_Scancode position, bool stillHeld, uint64_t since) {
        ready.push_back(key);
        held = stillHeld;
        heldPosition = position;
        heldKey = key;
        nextRepeatNs = since + repeatDelayNs;
    }

    // The repeat delay runs from the key's press.
    void deliverPending() {
        pending = false;
        deliver(pendingKey, pendingPosition, !pendingReleased, pendingSinceNs);
    }
};

}  // namespace sdlkeys
