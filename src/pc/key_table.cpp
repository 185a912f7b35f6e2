// The one table of the PC's keys.
#include "pc/key_table.h"

#include <array>

namespace {

using enum KeyText;

constexpr std::array<PcKey, 92> table{{
    // Letters by position: the rows Q-P, A-L and Z-M of the main block.
    {4, "KeyA", 30, 0, layout},   {5, "KeyB", 48, 0, layout},   {6, "KeyC", 46, 0, layout},
    {7, "KeyD", 32, 0, layout},   {8, "KeyE", 18, 0, layout},   {9, "KeyF", 33, 0, layout},
    {10, "KeyG", 34, 0, layout},  {11, "KeyH", 35, 0, layout},  {12, "KeyI", 23, 0, layout},
    {13, "KeyJ", 36, 0, layout},  {14, "KeyK", 37, 0, layout},  {15, "KeyL", 38, 0, layout},
    {16, "KeyM", 50, 0, layout},  {17, "KeyN", 49, 0, layout},  {18, "KeyO", 24, 0, layout},
    {19, "KeyP", 25, 0, layout},  {20, "KeyQ", 16, 0, layout},  {21, "KeyR", 19, 0, layout},
    {22, "KeyS", 31, 0, layout},  {23, "KeyT", 20, 0, layout},  {24, "KeyU", 22, 0, layout},
    {25, "KeyV", 47, 0, layout},  {26, "KeyW", 17, 0, layout},  {27, "KeyX", 45, 0, layout},
    {28, "KeyY", 21, 0, layout},  {29, "KeyZ", 44, 0, layout},
    // The digit row 1-9, 0.
    {30, "Digit1", 2, 0, layout}, {31, "Digit2", 3, 0, layout}, {32, "Digit3", 4, 0, layout},
    {33, "Digit4", 5, 0, layout}, {34, "Digit5", 6, 0, layout}, {35, "Digit6", 7, 0, layout},
    {36, "Digit7", 8, 0, layout}, {37, "Digit8", 9, 0, layout}, {38, "Digit9", 10, 0, layout},
    {39, "Digit0", 11, 0, layout},
    {40, "Enter", 28, 13, fixed},  {41, "Escape", 1, 27, fixed}, {42, "Backspace", 14, 8, fixed},
    {43, "Tab", 15, 9, fixed},     {44, "Space", 57, 32, layout},
    {45, "Minus", 12, 0, layout},  {46, "Equal", 13, 0, layout},
    {47, "BracketLeft", 26, 0, layout}, {48, "BracketRight", 27, 0, layout},
    {49, "Backslash", 43, 0, layout},
    {50, "", 43, 0, layout},  // the key beside Enter on ISO boards; browsers call it Backslash
    {51, "Semicolon", 39, 0, layout}, {52, "Quote", 40, 0, layout}, {53, "Backquote", 41, 0, layout},
    {54, "Comma", 51, 0, layout},  {55, "Period", 52, 0, layout}, {56, "Slash", 53, 0, layout},
    // F1-F10; F11 and F12 as the enhanced keyboard BIOS gives them.
    {58, "F1", 59, 0, fixed},  {59, "F2", 60, 0, fixed},  {60, "F3", 61, 0, fixed},
    {61, "F4", 62, 0, fixed},  {62, "F5", 63, 0, fixed},  {63, "F6", 64, 0, fixed},
    {64, "F7", 65, 0, fixed},  {65, "F8", 66, 0, fixed},  {66, "F9", 67, 0, fixed},
    {67, "F10", 68, 0, fixed}, {68, "F11", 133, 0, fixed}, {69, "F12", 134, 0, fixed},
    // The grey keys give the codes of the keypad keys with the same legend.
    {73, "Insert", 82, 0, fixed}, {74, "Home", 71, 0, fixed},   {75, "PageUp", 73, 0, fixed},
    {76, "Delete", 83, 0, fixed}, {77, "End", 79, 0, fixed},    {78, "PageDown", 81, 0, fixed},
    {79, "ArrowRight", 77, 0, fixed}, {80, "ArrowLeft", 75, 0, fixed},
    {81, "ArrowDown", 80, 0, fixed},  {82, "ArrowUp", 72, 0, fixed},
    // The keypad gives its own codes whatever NumLock says, so play is the
    // same either way; its digits and point type only with NumLock.
    {84, "NumpadDivide", 53, '/', fixed},   {85, "NumpadMultiply", 55, '*', fixed},
    {86, "NumpadSubtract", 74, '-', fixed}, {87, "NumpadAdd", 78, '+', fixed},
    {88, "NumpadEnter", 28, 13, fixed},
    {89, "Numpad1", 79, '1', keypad}, {90, "Numpad2", 80, '2', keypad}, {91, "Numpad3", 81, '3', keypad},
    {92, "Numpad4", 75, '4', keypad}, {93, "Numpad5", 76, '5', keypad}, {94, "Numpad6", 77, '6', keypad},
    {95, "Numpad7", 71, '7', keypad}, {96, "Numpad8", 72, '8', keypad}, {97, "Numpad9", 73, '9', keypad},
    {98, "Numpad0", 82, '0', keypad}, {99, "NumpadDecimal", 83, '.', keypad},
    {100, "IntlBackslash", 86, 0, layout},  // the extra key of ISO boards
}};

constexpr uint16_t lastUsage = 100;

// Each usage's place in the table, plus one (0: no key there).
constexpr std::array<uint8_t, lastUsage + 1> byUsage = [] {
    std::array<uint8_t, lastUsage + 1> places{};
    for (std::size_t i = 0; i < table.size(); ++i) places[table[i].usage] = static_cast<uint8_t>(i + 1);
    return places;
}();

}  // namespace

std::span<const PcKey> pcKeys() { return table; }

const PcKey* pcKeyAt(uint32_t position) {
    if (position > lastUsage || byUsage[position] == 0) return nullptr;
    return &table[byUsage[position] - 1u];
}

const PcKey* pcKeyNamed(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const PcKey& key : table) {
        if (key.name == name) return &key;
    }
    return nullptr;
}
