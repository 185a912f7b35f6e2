// The key positions of the player's keyboard against the PC scan codes the
// game's key sets, menus and name entry expect.
#include <gtest/gtest.h>

#include "sys/sdl/input/scancode_map.h"

namespace {

struct Case {
    const char* what;
    SDL_Scancode position;
    uint8_t scanCode;
    uint8_t charCode;
};

const Case cases[] = {
    {"Esc", SDL_SCANCODE_ESCAPE, 1, 27},
    {"digit 1", SDL_SCANCODE_1, 2, 0},
    {"digit 3", SDL_SCANCODE_3, 4, 0},
    {"digit 0", SDL_SCANCODE_0, 11, 0},
    {"Backspace", SDL_SCANCODE_BACKSPACE, 14, 8},
    {"Enter", SDL_SCANCODE_RETURN, 28, 13},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, 28, 13},
    {"Space", SDL_SCANCODE_SPACE, 57, 32},
    {"Q W E", SDL_SCANCODE_Q, 16, 0},
    {"Q W E", SDL_SCANCODE_W, 17, 0},
    {"Q W E", SDL_SCANCODE_E, 18, 0},
    {"Y", SDL_SCANCODE_Y, 21, 0},
    {"A S D", SDL_SCANCODE_A, 30, 0},
    {"A S D", SDL_SCANCODE_S, 31, 0},
    {"A S D", SDL_SCANCODE_D, 32, 0},
    {"F K L", SDL_SCANCODE_F, 33, 0},
    {"F K L", SDL_SCANCODE_K, 37, 0},
    {"F K L", SDL_SCANCODE_L, 38, 0},
    {"Z M", SDL_SCANCODE_Z, 44, 0},
    {"Z M", SDL_SCANCODE_M, 50, 0},
    {"F1", SDL_SCANCODE_F1, 59, 0},
    {"F10", SDL_SCANCODE_F10, 68, 0},
    {"F11", SDL_SCANCODE_F11, 133, 0},
    {"F12", SDL_SCANCODE_F12, 134, 0},
    // The keypad, whatever NumLock says (its characters come with NumLock).
    {"keypad 7", SDL_SCANCODE_KP_7, 71, 0},
    {"keypad 8", SDL_SCANCODE_KP_8, 72, 0},
    {"keypad 9", SDL_SCANCODE_KP_9, 73, 0},
    {"keypad 4", SDL_SCANCODE_KP_4, 75, 0},
    {"keypad 5", SDL_SCANCODE_KP_5, 76, 0},
    {"keypad 6", SDL_SCANCODE_KP_6, 77, 0},
    {"keypad 1", SDL_SCANCODE_KP_1, 79, 0},
    {"keypad 2", SDL_SCANCODE_KP_2, 80, 0},
    {"keypad 3", SDL_SCANCODE_KP_3, 81, 0},
    {"keypad 0", SDL_SCANCODE_KP_0, 82, 0},
    {"keypad point", SDL_SCANCODE_KP_PERIOD, 83, 0},
    {"keypad minus", SDL_SCANCODE_KP_MINUS, 74, '-'},
    // The grey keys share the codes of the keypad keys with their legends.
    {"grey Up", SDL_SCANCODE_UP, 72, 0},
    {"grey Left", SDL_SCANCODE_LEFT, 75, 0},
    {"grey Right", SDL_SCANCODE_RIGHT, 77, 0},
    {"grey Down", SDL_SCANCODE_DOWN, 80, 0},
    {"grey Home", SDL_SCANCODE_HOME, 71, 0},
    {"grey PgUp", SDL_SCANCODE_PAGEUP, 73, 0},
    {"grey End", SDL_SCANCODE_END, 79, 0},
    {"grey PgDn", SDL_SCANCODE_PAGEDOWN, 81, 0},
    {"grey Ins", SDL_SCANCODE_INSERT, 82, 0},
    {"grey Del", SDL_SCANCODE_DELETE, 83, 0},
    // A French board: the keys labelled A, Z, Q, W, M sit where a US board
    // has Q, W, A, Z and the semicolon, and keep those positions' codes, so
    // the key sets stay where the hand expects them.
    {"AZERTY A", SDL_SCANCODE_Q, 16, 0},
    {"AZERTY Z", SDL_SCANCODE_W, 17, 0},
    {"AZERTY Q", SDL_SCANCODE_A, 30, 0},
    {"AZERTY W", SDL_SCANCODE_Z, 44, 0},
    {"AZERTY M", SDL_SCANCODE_SEMICOLON, 39, 0},
    {"German Y (Z position)", SDL_SCANCODE_Y, 21, 0},
    {"ISO extra key", SDL_SCANCODE_NONUSBACKSLASH, 86, 0},
    // Keys that only change the BIOS's flags put nothing in the buffer.
    {"left Shift", SDL_SCANCODE_LSHIFT, 0, 0},
    {"right Ctrl", SDL_SCANCODE_RCTRL, 0, 0},
    {"left Alt", SDL_SCANCODE_LALT, 0, 0},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, 0, 0},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, 0, 0},
    {"out of range", static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 3), 0, 0},
};

TEST(SdlScancodeMap, KeyPositionsGiveTheirPcCodes) {
    for (const Case& c : cases) {
        const sdlkeys::KeyCode k = sdlkeys::pcKey(c.position);
        EXPECT_EQ(k.scanCode, c.scanCode) << c.what;
        EXPECT_EQ(k.charCode, c.charCode) << c.what;
    }
}

TEST(SdlScancodeMap, CharactersComeFromTheLayoutOnlyForTheMainBlock) {
    EXPECT_TRUE(sdlkeys::takesLayoutText(SDL_SCANCODE_Q));
    EXPECT_TRUE(sdlkeys::takesLayoutText(SDL_SCANCODE_0));
    EXPECT_TRUE(sdlkeys::takesLayoutText(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(sdlkeys::takesLayoutText(SDL_SCANCODE_SLASH));
    EXPECT_FALSE(sdlkeys::takesLayoutText(SDL_SCANCODE_KP_8));  // its digit comes with NumLock
    EXPECT_FALSE(sdlkeys::takesLayoutText(SDL_SCANCODE_RETURN));
    EXPECT_FALSE(sdlkeys::takesLayoutText(SDL_SCANCODE_UP));
}

TEST(SdlScancodeMap, TextBecomesThePcsCharacterCode) {
    struct Case {
        const char* text;
        uint8_t code;
    };
    const Case cases[] = {
        {"a", 'a'}, {"~", '~'}, {" ", ' '},
        {"\xc3\xa9", 130},          // e acute
        {"\xc3\x87", 128},          // C cedilla, the first of the upper half
        {"\xe2\x96\xa0", 254},      // the black square, the last
        {"\xc2\xa0", 255},          // the no-break space is 255 itself
        {"\xe2\x82\xac", 255},      // the euro sign: the PC has none
        {"\xf0\x9f\x99\x82", 255},  // outside the basic plane
        {"ab", 'b'},                 // a key types the last character
        {"\xc2\xb4" "e", 'e'},        // an accent left over from a dead key
        {"\t", 255}, {"\x7f", 255},  // control characters: never 0, 8 or 13
        {"\xc3", 255}, {"\xa9", 255}, {"\xc0\xa0", 255}, {"\xed\xa0\x80", 255},  // not UTF-8
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sdlkeys::charFromText(c.text), c.code) << c.text;
}

}  // namespace
