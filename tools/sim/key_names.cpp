#include "sim/key_names.h"

#include <array>
#include <string>

namespace {

struct CharKey {
    char plain;
    char shifted;
    uint8_t scanCode;
};

// The printing keys of the US layout, by scan code.
constexpr std::array<CharKey, 47> printingKeys{{
    {'1', '!', 2},   {'2', '@', 3},   {'3', '#', 4},   {'4', '$', 5},   {'5', '%', 6},
    {'6', '^', 7},   {'7', '&', 8},   {'8', '*', 9},   {'9', '(', 10},  {'0', ')', 11},
    {'-', '_', 12},  {'=', '+', 13},  {'q', 'Q', 16},  {'w', 'W', 17},  {'e', 'E', 18},
    {'r', 'R', 19},  {'t', 'T', 20},  {'y', 'Y', 21},  {'u', 'U', 22},  {'i', 'I', 23},
    {'o', 'O', 24},  {'p', 'P', 25},  {'[', '{', 26},  {']', '}', 27},  {'a', 'A', 30},
    {'s', 'S', 31},  {'d', 'D', 32},  {'f', 'F', 33},  {'g', 'G', 34},  {'h', 'H', 35},
    {'j', 'J', 36},  {'k', 'K', 37},  {'l', 'L', 38},  {';', ':', 39},  {'\'', '"', 40},
    {'`', '~', 41},  {'\\', '|', 43}, {'z', 'Z', 44},  {'x', 'X', 45},  {'c', 'C', 46},
    {'v', 'V', 47},  {'b', 'B', 48},  {'n', 'N', 49},  {'m', 'M', 50},  {',', '<', 51},
    {'.', '>', 52},  {'/', '?', 53},
}};

struct NamedKey {
    std::string_view name;
    Keystroke key;
};

constexpr std::array<NamedKey, 30> namedKeys{{
    {"Esc", {1, 27}},      {"Enter", {28, 13}},  {"Space", {57, 32}},  {"Backspace", {14, 8}},
    {"Tab", {15, 9}},      {"Up", {72, 0}},      {"Down", {80, 0}},    {"Left", {75, 0}},
    {"Right", {77, 0}},    {"F1", {59, 0}},      {"F2", {60, 0}},      {"F3", {61, 0}},
    {"F4", {62, 0}},       {"F5", {63, 0}},      {"F6", {64, 0}},      {"F7", {65, 0}},
    {"F8", {66, 0}},       {"F9", {67, 0}},      {"F10", {68, 0}},     {"F11", {133, 0}},
    {"F12", {134, 0}},     {"KP1", {79, 0}},     {"KP2", {80, 0}},     {"KP3", {81, 0}},
    {"KP4", {75, 0}},      {"KP5", {76, 0}},     {"KP6", {77, 0}},     {"KP7", {71, 0}},
    {"KP8", {72, 0}},      {"KP9", {73, 0}},
}};

}  // namespace

std::optional<Keystroke> keystrokeForName(std::string_view name) {
    for (const NamedKey& k : namedKeys) {
        if (k.name == name) return k.key;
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
    if (c == ' ') return Keystroke{57, 32};
    for (const CharKey& k : printingKeys) {
        if (k.plain == c || k.shifted == c) {
            return Keystroke{k.scanCode, static_cast<uint8_t>(c)};
        }
    }
    return std::nullopt;
}
