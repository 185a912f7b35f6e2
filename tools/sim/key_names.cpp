#include "sim/key_names.h"

#include <array>

#include "pc/key_table.h"

namespace {

// The US layout's two characters on each printing key, by the key's name
// in the PC's key table (which gives its scan code).
struct UsKey {
    std::string_view position;
    char plain;
    char shifted;
};

constexpr std::array<UsKey, 47> usLayout{{
    {"Digit1", '1', '!'}, {"Digit2", '2', '@'}, {"Digit3", '3', '#'}, {"Digit4", '4', '$'},
    {"Digit5", '5', '%'}, {"Digit6", '6', '^'}, {"Digit7", '7', '&'}, {"Digit8", '8', '*'},
    {"Digit9", '9', '('}, {"Digit0", '0', ')'}, {"Minus", '-', '_'},  {"Equal", '=', '+'},
    {"KeyQ", 'q', 'Q'},   {"KeyW", 'w', 'W'},   {"KeyE", 'e', 'E'},   {"KeyR", 'r', 'R'},
    {"KeyT", 't', 'T'},   {"KeyY", 'y', 'Y'},   {"KeyU", 'u', 'U'},   {"KeyI", 'i', 'I'},
    {"KeyO", 'o', 'O'},   {"KeyP", 'p', 'P'},   {"BracketLeft", '[', '{'}, {"BracketRight", ']', '}'},
    {"KeyA", 'a', 'A'},   {"KeyS", 's', 'S'},   {"KeyD", 'd', 'D'},   {"KeyF", 'f', 'F'},
    {"KeyG", 'g', 'G'},   {"KeyH", 'h', 'H'},   {"KeyJ", 'j', 'J'},   {"KeyK", 'k', 'K'},
    {"KeyL", 'l', 'L'},   {"Semicolon", ';', ':'}, {"Quote", '\'', '"'}, {"Backquote", '`', '~'},
    {"Backslash", '\\', '|'}, {"KeyZ", 'z', 'Z'}, {"KeyX", 'x', 'X'}, {"KeyC", 'c', 'C'},
    {"KeyV", 'v', 'V'},   {"KeyB", 'b', 'B'},   {"KeyN", 'n', 'N'},   {"KeyM", 'm', 'M'},
    {"Comma", ',', '<'},  {"Period", '.', '>'}, {"Slash", '/', '?'},
}};

// The scripts' names of the other keys, with NumLock off, by the key's
// name in the table.
struct ScriptName {
    std::string_view name;
    std::string_view position;
};

constexpr std::array<ScriptName, 30> scriptNames{{
    {"Esc", "Escape"},   {"Enter", "Enter"},  {"Space", "Space"},     {"Backspace", "Backspace"},
    {"Tab", "Tab"},      {"Up", "ArrowUp"},   {"Down", "ArrowDown"},  {"Left", "ArrowLeft"},
    {"Right", "ArrowRight"}, {"F1", "F1"},    {"F2", "F2"},           {"F3", "F3"},
    {"F4", "F4"},        {"F5", "F5"},        {"F6", "F6"},           {"F7", "F7"},
    {"F8", "F8"},        {"F9", "F9"},        {"F10", "F10"},         {"F11", "F11"},
    {"F12", "F12"},      {"KP1", "Numpad1"},  {"KP2", "Numpad2"},     {"KP3", "Numpad3"},
    {"KP4", "Numpad4"},  {"KP5", "Numpad5"},  {"KP6", "Numpad6"},     {"KP7", "Numpad7"},
    {"KP8", "Numpad8"},  {"KP9", "Numpad9"},
}};

uint8_t scanCodeOf(std::string_view position) { return pcKeyNamed(position)->scanCode; }

}  // namespace

std::optional<Keystroke> keystrokeForName(std::string_view name) {
    for (const ScriptName& k : scriptNames) {
        if (k.name != name) continue;
        const PcKey& key = *pcKeyNamed(k.position);
        // Keys of the layout's text type their fixed character (Space's
        // blank); the keypad types nothing with NumLock off.
        return Keystroke{key.scanCode, key.text == KeyText::fixed || key.text == KeyText::layout ? key.charCode : uint8_t{0}};
    }
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            // A letter key alone types the small letter.
            return keystrokeForChar(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    return std::nullopt;
}

std::optional<Keystroke> keystrokeForChar(char c) {
    if (c == ' ') return Keystroke{scanCodeOf("Space"), 32};
    for (const UsKey& k : usLayout) {
        if (k.plain == c || k.shifted == c) return Keystroke{scanCodeOf(k.position), static_cast<uint8_t>(c)};
    }
    return std::nullopt;
}
