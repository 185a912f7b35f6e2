// The window's key events turned into the composer's calls.
#include "sys/sdl/input/key_events.h"

namespace {

// The two Alt keys stay apart: the right one sets altGr and never alt. Ctrl with right Alt sets
// both ctrl and altGr.
uint8_t modsOf(uint16_t mod) {
    uint8_t mods = 0;
    if ((mod & KMOD_SHIFT) != 0) mods |= keymod::shift;
    if ((mod & KMOD_CTRL) != 0) mods |= keymod::ctrl;
    if ((mod & KMOD_LALT) != 0) mods |= keymod::alt;
    if ((mod & (KMOD_RALT | KMOD_MODE)) != 0) mods |= keymod::altGr;
    if ((mod & KMOD_NUM) != 0) mods |= keymod::numLock;
    return mods;
}

WindowKey windowKeyOf(const SDL_Keysym& key) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    // KMOD_ALT covers both Alt keys, so either one with Enter switches full screen.
    if (key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0)) return WindowKey::fullScreen;
    if (key.scancode == SDL_SCANCODE_F12) return WindowKey::screenshot;
    return WindowKey::none;
}

}  // namespace

WindowKey feedKeyEvent(KeyComposer& keys, const SDL_Event& e, uint64_t now) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            // Leaving before the window's own keys are looked at also means that holding F11
            // reports fullScreen once, not with every repeat.
            if (e.key.repeat != 0) return WindowKey::none;  // the typematic makes the repeats
            const WindowKey own = windowKeyOf(e.key.keysym);
            if (own != WindowKey::none) {
                keys.keyKept();
                return own;
            }
            const SDL_Keycode sym = e.key.keysym.sym;
            // The letter follows the layout while the scancode follows the position: on a French
            // layout the key right of Tab gives 'a' with SDL_SCANCODE_Q. Keycodes outside a to z
            // become 0, so the narrowing cast never cuts a large one short.
            const char letter = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char>(sym) : 0;
            keys.keyDown(static_cast<uint32_t>(e.key.keysym.scancode), modsOf(e.key.keysym.mod), letter, now);
            return WindowKey::none;
        }
        case SDL_KEYUP: keys.keyUp(static_cast<uint32_t>(e.key.keysym.scancode)); return WindowKey::none;
        case SDL_TEXTINPUT: keys.text(e.text.text); return WindowKey::none;
        default: return WindowKey::none;
    }
}
