// Key positions of the player's keyboard (SDL scancodes, which name the
// physical key whatever the layout) turned into the scan codes the PC's
// keyboard BIOS delivered. Needs only SDL's scancode enumeration, so it can
// be used without SDL running.
#pragma once
#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/code_page_437.h"

namespace sdlkeys {

struct KeyCode {
    uint8_t scanCode = 0;  // 0: the key puts nothing in the keyboard buffer
    uint8_t charCode = 0;  // character the BIOS gave without the layout's text
};

constexpr std::array<KeyCode, SDL_NUM_SCANCODES> makeScanTable() {
    std::array<KeyCode, SDL_NUM_SCANCODES> t{};
    // Letters by position: the rows Q-P, A-L and Z-M of the main block.
    constexpr uint8_t letterScan[26] = {
        30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
    };
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = {letterScan[i], 0};
    // Digit row 1-9, 0: scan codes 2-11.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_1 + i] = {static_cast<uint8_t>(2 + i), 0};
    t[SDL_SCANCODE_ESCAPE] = {1, 27};
    t[SDL_SCANCODE_MINUS] = {12, 0};
    t[SDL_SCANCODE_EQUALS] = {13, 0};
    t[SDL_SCANCODE_BACKSPACE] = {14, 8};
    t[SDL_SCANCODE_TAB] = {15, 9};
    t[SDL_SCANCODE_LEFTBRACKET] = {26, 0};
    t[SDL_SCANCODE_RIGHTBRACKET] = {27, 0};
    t[SDL_SCANCODE_RETURN] = {28, 13};
    t[SDL_SCANCODE_SEMICOLON] = {39, 0};
    t[SDL_SCANCODE_APOSTROPHE] = {40, 0};
    t[SDL_SCANCODE_GRAVE] = {41, 0};
    t[SDL_SCANCODE_BACKSLASH] = {43, 0};
    t[SDL_SCANCODE_NONUSHASH] = {43, 0};  // same position on ISO boards
    t[SDL_SCANCODE_COMMA] = {51, 0};
    t[SDL_SCANCODE_PERIOD] = {52, 0};
    t[SDL_SCANCODE_SLASH] = {53, 0};
    t[SDL_SCANCODE_SPACE] = {57, 32};
    t[SDL_SCANCODE_NONUSBACKSLASH] = {86, 0};  // the extra key of ISO boards
    // F1-F10: 59-68; F11 and F12 as the enhanced keyboard BIOS gives them.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = {static_cast<uint8_t>(59 + i), 0};
    t[SDL_SCANCODE_F11] = {133, 0};
    t[SDL_SCANCODE_F12] = {134, 0};
    // The keypad gives its own codes whatever NumLock says, so play is the
    // same either way; the digits and the point have their character only
    // while NumLock is on (numLockChar below).
    t[SDL_SCANCODE_KP_7] = {71, 0};
    t[SDL_SCANCODE_KP_8] = {72, 0};
    t[SDL_SCANCODE_KP_9] = {73, 0};
    t[SDL_SCANCODE_KP_MINUS] = {74, '-'};
    t[SDL_SCANCODE_KP_4] = {75, 0};
    t[SDL_SCANCODE_KP_5] = {76, 0};
    t[SDL_SCANCODE_KP_6] = {77, 0};
    t[SDL_SCANCODE_KP_PLUS] = {78, '+'};
    t[SDL_SCANCODE_KP_1] = {79, 0};
    t[SDL_SCANCODE_KP_2] = {80, 0};
    t[SDL_SCANCODE_KP_3] = {81, 0};
    t[SDL_SCANCODE_KP_0] = {82, 0};
    t[SDL_SCANCODE_KP_PERIOD] = {83, 0};
    t[SDL_SCANCODE_KP_MULTIPLY] = {55, '*'};
    t[SDL_SCANCODE_KP_DIVIDE] = {53, '/'};
    t[SDL_SCANCODE_KP_ENTER] = {28, 13};
    // The grey keys give the codes of the keypad keys with the same legend.
    t[SDL_SCANCODE_HOME] = {71, 0};
    t[SDL_SCANCODE_UP] = {72, 0};
    t[SDL_SCANCODE_PAGEUP] = {73, 0};
    t[SDL_SCANCODE_LEFT] = {75, 0};
    t[SDL_SCANCODE_RIGHT] = {77, 0};
    t[SDL_SCANCODE_END] = {79, 0};
    t[SDL_SCANCODE_DOWN] = {80, 0};
    t[SDL_SCANCODE_PAGEDOWN] = {81, 0};
    t[SDL_SCANCODE_INSERT] = {82, 0};
    t[SDL_SCANCODE_DELETE] = {83, 0};
    // Shift, Ctrl, Alt and the lock keys only change the BIOS's flags; they
    // stay 0 here and put nothing in the buffer.
    return t;
}

inline constexpr std::array<KeyCode, SDL_NUM_SCANCODES> scanTable = makeScanTable();

// The PC keystroke of a key position; scanCode 0 when it makes none.
constexpr KeyCode pcKey(SDL_Scancode position) {
    const int i = static_cast<int>(position);
    if (i < 0 || i >= SDL_NUM_SCANCODES) return {};
    return scanTable[static_cast<std::size_t>(i)];
}

// Keys whose character comes from the layout's text rather than the table:
// the main block's letters, digits and punctuation and the space bar.
constexpr bool takesLayoutText(SDL_Scancode position) {
    return (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_0) ||
           (position >= SDL_SCANCODE_SPACE && position <= SDL_SCANCODE_SLASH) ||
           position == SDL_SCANCODE_NONUSBACKSLASH;
}

// The character a keypad digit or the keypad point types while NumLock is
// on; 0 for every other key.
constexpr uint8_t numLockChar(SDL_Scancode position) {
    if (position >= SDL_SCANCODE_KP_1 && position <= SDL_SCANCODE_KP_9)
        return static_cast<uint8_t>('1' + (position - SDL_SCANCODE_KP_1));
    if (position == SDL_SCANCODE_KP_0) return '0';
    if (position == SDL_SCANCODE_KP_PERIOD) return '.';
    return 0;
}

// The last character of a non-empty UTF-8 text (U+FFFD when it is not well
// formed). A key types one character; an accent typed before
// it that the layout could not join to it comes first and is not the key's.
constexpr char32_t lastCharacter(std::string_view utf8) {
    std::size_t start = utf8.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const auto lead = static_cast<unsigned char>(utf8[start]);
    const std::size_t length = utf8.size() - start;
    const std::size_t expected = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected != length || lead > 0xF4) return U'\uFFFD';
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < utf8.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return U'\uFFFD';
    return c;
}

// Text typed by the layout as the PC's character code: printable ASCII as it
// is, anything else above 127 (its code page 437 code, or 255), so that it is
// never 0, which would stand for a key without a character. 0 only for an
// empty text.
constexpr uint8_t charFromText(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const char32_t c = lastCharacter(utf8);
    if (c >= 32 && c <= 126) return static_cast<uint8_t>(c);
    if (c < 128) return 255;  // a control character: none the game can take
    return cp437::codeOf(c);
}

}  // namespace sdlkeys
