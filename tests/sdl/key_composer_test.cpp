// The window's key events turned into the PC's keystrokes: characters from
// the layout's text, the typematic repeat, and the window's own keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/name_entry.h"
#include "sys/sdl/input/key_composer.h"
#include "screens_support.h"
#include "store/scoreboard.h"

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
    k.keyDown(SDL_SCANCODE_KP_8, KMOD_NONE, SDLK_KP_8, false, 40 * ms);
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
    EXPECT_EQ(taken(k), (Keys{{16, 'a'}, {16, 'A'}, {75, 0}, {28, 13}, {72, 0}, {3, 130}, {45, 0}, {46, 3}}));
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

TEST(SdlKeyComposer, AKeyWhoseTextNeverComesMakesNoKeystroke) {
    sdlkeys::KeyComposer k;
    k.keyDown(SDL_SCANCODE_W, KMOD_NONE, SDLK_w, false, 0);
    k.tick(10 * ms);
    EXPECT_EQ(taken(k), Keys{}) << "still within the wait for its text";
    k.tick(sdlkeys::textWaitNs + 1 * ms);
    k.text("w");  // too late: no key is waiting for it
    EXPECT_EQ(taken(k), Keys{});
    // The next key ends the wait of one without text; its own text is its own.
    k.keyUp(SDL_SCANCODE_W);
    k.keyDown(SDL_SCANCODE_S, KMOD_NONE, SDLK_s, false, 100 * ms);
    k.keyDown(SDL_SCANCODE_SPACE, KMOD_NONE, SDLK_SPACE, false, 101 * ms);
    k.text(" ");
    k.tick(200 * ms);
    EXPECT_EQ(taken(k), (Keys{{57, 32}}));
}

// National keyboards in the name entry, which takes character codes 32 to 122
// and ignores the rest: a character outside ASCII must never reach it as 0
// (a key without a character), whose scan code it would take as a letter.
TEST(SdlKeyComposer, NationalCharactersDeadKeysAndTheKeypadTypeRight) {
    struct Press {
        SDL_Scancode position;
        uint16_t mod;
        const char* text;  // nullptr: none comes
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        Keys keys;
    };
    const Case cases[] = {
        {"German o umlaut (once an apostrophe)", {{SDL_SCANCODE_SEMICOLON, KMOD_NONE, "\xc3\xb6"}}, {{39, 148}}},
        {"German a umlaut (once a parenthesis)", {{SDL_SCANCODE_APOSTROPHE, KMOD_NONE, "\xc3\xa4"}}, {{40, 132}}},
        {"German u umlaut", {{SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, "\xc3\xbc"}}, {{26, 129}}},
        {"German sharp s", {{SDL_SCANCODE_MINUS, KMOD_NONE, "\xc3\x9f"}}, {{12, 225}}},
        {"French e grave (once a Backspace)", {{SDL_SCANCODE_7, KMOD_NONE, "\xc3\xa8"}}, {{8, 138}}},
        {"French e acute", {{SDL_SCANCODE_2, KMOD_NONE, "\xc3\xa9"}}, {{3, 130}}},
        {"a capital with an accent", {{SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, "\xc3\x96"}}, {{39, 153}}},
        {"the euro sign, which the PC lacks", {{SDL_SCANCODE_E, KMOD_RALT, "\xe2\x82\xac"}}, {{18, 255}}},
        {"a Cyrillic letter", {{SDL_SCANCODE_Q, KMOD_NONE, "\xd0\xb9"}}, {{16, 255}}},
        {"text that is not UTF-8", {{SDL_SCANCODE_Q, KMOD_NONE, "\xff"}}, {{16, 255}}},
        {"a dead key alone (once an Enter)", {{SDL_SCANCODE_EQUALS, KMOD_NONE, nullptr}}, {}},
        {"a dead key, then e: e acute on the E key",
         {{SDL_SCANCODE_EQUALS, KMOD_NONE, nullptr}, {SDL_SCANCODE_E, KMOD_NONE, "\xc3\xa9"}},
         {{18, 130}}},
        {"a dead key the next letter does not take",
         {{SDL_SCANCODE_EQUALS, KMOD_NONE, nullptr}, {SDL_SCANCODE_X, KMOD_NONE, "\xc2\xb4x"}},
         {{45, 'x'}}},
        {"keypad 1 9 8 4 with NumLock (once OIHK)",
         {{SDL_SCANCODE_KP_1, KMOD_NUM, nullptr}, {SDL_SCANCODE_KP_9, KMOD_NUM, nullptr},
          {SDL_SCANCODE_KP_8, KMOD_NUM, nullptr}, {SDL_SCANCODE_KP_4, KMOD_NUM, nullptr}},
         {{79, '1'}, {73, '9'}, {72, '8'}, {75, '4'}}},
        {"keypad 0 and point with NumLock",
         {{SDL_SCANCODE_KP_0, KMOD_NUM, nullptr}, {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, nullptr}},
         {{82, '0'}, {83, '.'}}},
        {"keypad 1 9 without NumLock: the arrows' keys",
         {{SDL_SCANCODE_KP_1, KMOD_NONE, nullptr}, {SDL_SCANCODE_KP_9, KMOD_NONE, nullptr}},
         {{79, 0}, {73, 0}}},
        {"keypad Enter and minus whatever NumLock says",
         {{SDL_SCANCODE_KP_ENTER, KMOD_NUM, nullptr}, {SDL_SCANCODE_KP_MINUS, KMOD_NUM, nullptr}},
         {{28, 13}, {74, '-'}}},
    };
    for (const Case& c : cases) {
        sdlkeys::KeyComposer k;
        uint64_t t = 0;
        for (const Press& p : c.presses) {
            k.keyDown(p.position, p.mod, SDLK_UNKNOWN, false, t);
            if (p.text != nullptr) k.text(p.text);
            k.keyUp(p.position);
            t += 10 * ms;
        }
        k.tick(t + sdlkeys::textWaitNs + 1 * ms);
        EXPECT_EQ(taken(k), c.keys) << c.what;
    }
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
TEST(SdlKeyComposer, NextDueIsWhenTickNextHasWork) {
    sdlkeys::KeyComposer k;
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
    // A key waiting for its character: due when the wait runs out.
    k.keyDown(SDL_SCANCODE_Q, KMOD_NONE, SDLK_q, false, 0);
    k.tick(k.nextDueNs());
    EXPECT_EQ(taken(k), Keys{});
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
    // A held key: due at each repeat.
    k.keyDown(SDL_SCANCODE_W, KMOD_NONE, SDLK_w, false, 5 * ms);
    k.text("w");
    EXPECT_EQ(taken(k), (Keys{{17, 'w'}}));
    for (int repeats = 0; repeats < 3; ++repeats) {
        const uint64_t due = k.nextDueNs();
        k.tick(due - 1);
        EXPECT_EQ(taken(k), Keys{}) << repeats;
        k.tick(due);
        EXPECT_EQ(taken(k), (Keys{{17, 'w'}})) << repeats;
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

using NameEntryFromTheWindow = ScreensTest;

// A German player types "Jörg", an accented "é" and a keypad digit: the
// name keeps the letters it can hold, and neither the umlaut nor the dead
// key comes out as an apostrophe or an Enter.
TEST_F(NameEntryFromTheWindow, NationalKeysTypeTheirLetterOrNothing) {
    struct Press {
        SDL_Scancode position;
        uint16_t mod;
        const char* text;
    };
    const Press presses[] = {
        {SDL_SCANCODE_J, KMOD_LSHIFT, "J"}, {SDL_SCANCODE_SEMICOLON, KMOD_NONE, "\xc3\xb6"},
        {SDL_SCANCODE_R, KMOD_NONE, "r"},   {SDL_SCANCODE_EQUALS, KMOD_NONE, nullptr},
        {SDL_SCANCODE_E, KMOD_NONE, "\xc3\xa9"}, {SDL_SCANCODE_G, KMOD_NONE, "g"},
        {SDL_SCANCODE_KP_1, KMOD_NUM, nullptr},  {SDL_SCANCODE_RETURN, KMOD_NUM, nullptr},
        {SDL_SCANCODE_SPACE, KMOD_NONE, " "},  // closes the top ten
    };
    sdlkeys::KeyComposer k;
    uint64_t t = 0;
    for (const Press& p : presses) {
        k.keyDown(p.position, p.mod, SDLK_UNKNOWN, false, t);
        if (p.text != nullptr) k.text(p.text);
        k.keyUp(p.position);
        t += 100 * ms;
        k.tick(t);
    }
    for (const Keystroke& key : k.ready) pushKeystroke(key);
    game.score = 950;
    enterHighScore();
    EXPECT_EQ(std::string(scoreboard.nameTable.begin() + 30, scoreboard.nameTable.begin() + 58),
              "Jrg1" + std::string(24, '.'));
    EXPECT_EQ(keystrokesWaiting(), 0u);
}

}  // namespace
