// The window's key events turned into the PC's keystrokes: characters from
// the layout's text, the typematic repeat, and the window's own keys.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/key_composer.h"

namespace {

constexpr uint64_t ms = 1'000'000;

std::vector<std::pair<int, int>> taken(sdlkeys::KeyComposer& k) {
    std::vector<std::pair<int, int>> out;
    for (const Keystroke& s : k.ready) out.emplace_back(s.scanCode, s.charCode);
    k.ready.clear();
    return out;
}

using Keys = std::vector<std::pair<int, int>>;

TEST(SdlKeyComposer, CharactersComeFromTheLayoutsText) {
    sdlkeys::KeyComposer k;
    // A French board: the key at the US Q position types "a"; shifted, "A".
    k.keyDown(SDL_SCANCODE_Q, KMOD_NONE, SDLK_a, false, 0);
    EXPECT_EQ(taken(k), Keys{}) << "waits for its text";
    k.text("a");
    k.keyUp(SDL_SCANCODE_Q);
    k.keyDown(SDL_SCANCODE_Q, KMOD_LSHIFT, SDLK_a, false, 10 * ms);
    k.text("A");
    k.keyUp(SDL_SCANCODE_Q);
    // Keys without a character, and keys whose code is fixed.
    k.keyDown(SDL_SCANCODE_LEFT, KMOD_NONE, SDLK_LEFT, false, 20 * ms);
    k.keyUp(SDL_SCANCODE_LEFT);
    k.keyDown(SDL_SCANCODE_RETURN, KMOD_NONE, SDLK_RETURN, false, 30 * ms);
    k.keyUp(SDL_SCANCODE_RETURN);
    k.keyDown(SDL_SCANCODE_KP_8, KMOD_NUM, SDLK_KP_8, false, 40 * ms);
    k.text("8");  // NumLock's digit: not taken, keypad digits give 0
    k.keyUp(SDL_SCANCODE_KP_8);
    // A letter outside ASCII, Alt and Ctrl with letters.
    k.keyDown(SDL_SCANCODE_2, KMOD_NONE, SDLK_2, false, 50 * ms);
    k.text("\xc3\xa9");
    k.keyUp(SDL_SCANCODE_2);
    k.keyDown(SDL_SCANCODE_X, KMOD_LALT, SDLK_x, false, 60 * ms);
    k.keyUp(SDL_SCANCODE_X);
    k.keyDown(SDL_SCANCODE_C, KMOD_LCTRL, SDLK_c, false, 70 * ms);
    k.keyUp(SDL_SCANCODE_C);
    // Shift alone puts nothing in the buffer.
    k.keyDown(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, SDLK_LSHIFT, false, 80 * ms);
    EXPECT_EQ(taken(k), (Keys{{16, 'a'}, {16, 'A'}, {75, 0}, {28, 13}, {72, 0}, {3, 0}, {45, 0}, {46, 3}}));
}

TEST(SdlKeyComposer, AltGrTypesTheLayoutsCharacter) {
    sdlkeys::KeyComposer k;
    // A German board: AltGr+Q types "@"; on some systems AltGr is Ctrl+right Alt.
    k.keyDown(SDL_SCANCODE_Q, KMOD_RALT, SDLK_q, false, 0);
    k.text("@");
    k.keyUp(SDL_SCANCODE_Q);
    k.keyDown(SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, SDLK_q, false, 10 * ms);
    k.text("@");
    k.keyUp(SDL_SCANCODE_Q);
    EXPECT_EQ(taken(k), (Keys{{16, '@'}, {16, '@'}}));
}

TEST(SdlKeyComposer, AKeyWhoseTextNeverComesHasNoCharacter) {
    sdlkeys::KeyComposer k;
    k.keyDown(SDL_SCANCODE_W, KMOD_NONE, SDLK_w, false, 0);
    k.tick(10 * ms);
    EXPECT_EQ(taken(k), Keys{}) << "still within the wait for its text";
    k.tick(sdlkeys::textWaitNs + 1 * ms);
    EXPECT_EQ(taken(k), (Keys{{17, 0}}));
    // A second key delivers the first at once, in order.
    k.keyUp(SDL_SCANCODE_W);
    k.keyDown(SDL_SCANCODE_S, KMOD_NONE, SDLK_s, false, 100 * ms);
    k.keyDown(SDL_SCANCODE_SPACE, KMOD_NONE, SDLK_SPACE, false, 101 * ms);
    k.text(" ");
    EXPECT_EQ(taken(k), (Keys{{31, 0}, {57, 32}}));
}

TEST(SdlKeyComposer, AHeldKeyRepeatsLikeThePcsTypematic) {
    sdlkeys::KeyComposer k;
    k.keyDown(SDL_SCANCODE_RIGHT, KMOD_NONE, SDLK_RIGHT, false, 0);
    // The system's own repeats are not taken.
    k.keyDown(SDL_SCANCODE_RIGHT, KMOD_NONE, SDLK_RIGHT, true, 300 * ms);
    k.tick(499 * ms);
    EXPECT_EQ(taken(k).size(), 1u) << "no repeat before half a second";
    k.tick(500 * ms);
    EXPECT_EQ(taken(k).size(), 1u);
    k.tick(1500 * ms);  // a second later: about 10.9 more
    EXPECT_EQ(taken(k).size(), 10u);
    k.keyUp(SDL_SCANCODE_RIGHT);
    k.tick(3000 * ms);
    EXPECT_EQ(taken(k), Keys{}) << "released: no more";

    // Only the key pressed last repeats; releasing an older one stops nothing.
    k.keyDown(SDL_SCANCODE_LEFT, KMOD_NONE, SDLK_LEFT, false, 4000 * ms);
    k.keyDown(SDL_SCANCODE_A, KMOD_NONE, SDLK_a, false, 4100 * ms);
    k.text("a");
    k.keyUp(SDL_SCANCODE_LEFT);
    k.tick(4600 * ms);
    EXPECT_EQ(taken(k), (Keys{{75, 0}, {30, 'a'}, {30, 'a'}}));
    k.focusLost();
    k.tick(6000 * ms);
    EXPECT_EQ(taken(k), Keys{}) << "the window lost the keyboard";

    // A key let go before its text came does not repeat.
    k.keyDown(SDL_SCANCODE_D, KMOD_NONE, SDLK_d, false, 7000 * ms);
    k.keyUp(SDL_SCANCODE_D);
    k.text("d");
    k.tick(9000 * ms);
    EXPECT_EQ(taken(k), (Keys{{32, 'd'}}));
}

// The backend rests until the composer's next work: at that moment tick
// makes the keystroke, and not a nanosecond before.
TEST(SdlKeyComposer, NextDueIsWhenTickNextMakesAKeystroke) {
    sdlkeys::KeyComposer k;
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
    k.keyDown(SDL_SCANCODE_W, KMOD_NONE, SDLK_w, false, 5 * ms);  // waits for its text
    for (int repeats = 0; repeats < 3; ++repeats) {
        const uint64_t due = k.nextDueNs();
        k.tick(due - 1);
        EXPECT_EQ(taken(k), Keys{}) << repeats;
        k.tick(due);
        EXPECT_EQ(taken(k), (Keys{{17, 0}})) << repeats;
    }
    k.keyUp(SDL_SCANCODE_W);
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
}

TEST(SdlKeyComposer, TheWindowsOwnKeysNeverReachTheGame) {
    sdlkeys::KeyComposer k;
    EXPECT_EQ(k.keyDown(SDL_SCANCODE_F11, KMOD_NONE, SDLK_F11, false, 0), sdlkeys::WindowKey::fullScreen);
    EXPECT_EQ(k.keyDown(SDL_SCANCODE_RETURN, KMOD_LALT, SDLK_RETURN, false, 0), sdlkeys::WindowKey::fullScreen);
    EXPECT_EQ(k.keyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT, SDLK_KP_ENTER, false, 0), sdlkeys::WindowKey::fullScreen);
    EXPECT_EQ(k.keyDown(SDL_SCANCODE_F12, KMOD_NONE, SDLK_F12, false, 0), sdlkeys::WindowKey::screenshot);
    k.tick(5000 * ms);  // held, they do not repeat either
    EXPECT_EQ(taken(k), Keys{});
    EXPECT_EQ(k.keyDown(SDL_SCANCODE_RETURN, KMOD_NONE, SDLK_RETURN, false, 0), sdlkeys::WindowKey::none);
    EXPECT_EQ(taken(k), (Keys{{28, 13}}));
}

}  // namespace
