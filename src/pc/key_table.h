// The PC keyboard's keys by their position on the player's keyboard: one
// table for every front door. A position is named twice, by its USB HID
// usage id (the keyboard page's number, which SDL's scancodes are) and by
// the browser's name for it (KeyboardEvent.code); each has the scan code
// the PC's keyboard BIOS gave and where its character comes from.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Where a key's character comes from.
enum class KeyText : uint8_t {
    fixed,   // always the table's character (0: none, an extended key)
    layout,  // the layout's text (letters, digits, punctuation, Space)
    keypad,  // the layout's text when it types a digit or a point, as with NumLock
};

struct PcKey {
    uint16_t usage = 0;     // USB HID usage id, keyboard page
    std::string_view name;  // the browser's KeyboardEvent.code
    uint8_t scanCode = 0;
    // The character when no text decides it: a fixed key's own; Space's
    // 32; a keypad key's digit or point with NumLock on (0 without).
    uint8_t charCode = 0;
    KeyText text = KeyText::fixed;
};

// Usage ids the front doors name on their own.
namespace usage {
constexpr uint16_t a = 4, enter = 40, escape = 41, backspace = 42, tab = 43, space = 44;
constexpr uint16_t f1 = 58, f11 = 68, f12 = 69, keypadEnter = 88;
}  // namespace usage

// Every key that puts a keystroke in the PC's buffer; Shift, Ctrl, Alt and
// the locks only change the BIOS's flags and are not here.
std::span<const PcKey> pcKeys();
// The key at a position, or nullptr when it makes no keystroke.
const PcKey* pcKeyAt(uint32_t usage);
const PcKey* pcKeyNamed(std::string_view name);
