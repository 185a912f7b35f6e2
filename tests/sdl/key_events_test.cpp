// The window's key events into the PC's key composer: the shared key cases
// give the same keystrokes as on every other front door, and the window's
// own keys never reach the game.
#include <gtest/gtest.h>

#include "front_doors.h"
#include "pc/key_table.h"
#include "sys/sdl/input/key_events.h"
#include "test_support.h"

namespace {

constexpr uint64_t ms = 1'000'000;

std::vector<Keystroke> everyKeystroke() {
    std::vector<Keystroke> out;
    while (keystrokesWaiting() > 0) {
        out.push_back(keyboard.ring[keyboard.head]);
        keyboard.head = static_cast<uint8_t>((keyboard.head + 1) % keyboard.ring.size());
    }
    return out;
}

SDL_Event keyEvent(uint32_t type, uint32_t usage, uint16_t mod, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event textEvent(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    text.copy(e.text.text, sizeof e.text.text - 1);
    return e;
}

using WindowKeys = ProgramTest;

// The window sends a key's text as an event of its own after the key, or
// none (a dead key); a key with no text waits out the text's time.
TEST_F(WindowKeys, TheSharedKeyCasesMakeTheSameKeystrokes) {
    const auto cases = frontDoorKeyCases();
    ASSERT_FALSE(cases.empty());
    for (const FrontDoorKeyCase& c : cases) {
        KeyComposer keys;
        uint64_t at = 0;
        for (const FrontDoorPress& p : c.presses) {
            uint16_t mod = 0;
            if ((p.mods & keymod::shift) != 0) mod |= KMOD_LSHIFT;
            if ((p.mods & keymod::altGr) != 0) mod |= KMOD_RALT;
            if ((p.mods & keymod::numLock) != 0) mod |= KMOD_NUM;
            const uint32_t usage = pcKeyNamed(p.name)->usage;
            feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, usage, mod), at);
            if (p.text) feedKeyEvent(keys, textEvent(*p.text), at);
            feedKeyEvent(keys, keyEvent(SDL_KEYUP, usage, mod), at);
            at += 100 * ms;
            keys.tick(at);
        }
        EXPECT_EQ(keystrokesText(everyKeystroke()), keystrokesText(c.keys)) << c.what;
    }
}

TEST_F(WindowKeys, TheWindowsOwnKeysNeverReachTheGame) {
    KeyComposer keys;
    EXPECT_EQ(feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE), 0), WindowKey::fullScreen);
    EXPECT_EQ(feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), 0), WindowKey::fullScreen);
    EXPECT_EQ(feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT), 0), WindowKey::fullScreen);
    EXPECT_EQ(feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE), 0), WindowKey::screenshot);
    keys.tick(5000 * ms);  // held, they do not repeat either
    EXPECT_EQ(keystrokesWaiting(), 0u);
    // The system's own repeats are not taken: the typematic makes them.
    EXPECT_EQ(feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), 0), WindowKey::none);
    feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, true), 100 * ms);
    // Ctrl with a letter gives its control code from the layout's letter,
    // Alt with it no character.
    SDL_Event ctrlC = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_C, KMOD_LCTRL);
    ctrlC.key.keysym.sym = SDLK_c;
    feedKeyEvent(keys, ctrlC, 200 * ms);
    feedKeyEvent(keys, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT), 300 * ms);
    EXPECT_EQ(keystrokesText(everyKeystroke()), "28/13 46/3 45/0 ");
}

}  // namespace
