// The speeds a replay may be shown at, as a watcher names them and as the
// window or the page shows them. Header only, with nothing below it, so
// that the command line's reader can use it without the rest of the PC.
#pragma once
#include <array>
#include <string_view>

namespace playbackspeed {

// The speeds a player chooses and steps through with the keys. A replay
// may also be started faster, for machines (tests that watch whole
// games): at 16x to 64x, or as fast as the machine can go, never waiting
// (unlimited).
constexpr std::array<unsigned, 4> forPlayers{1, 2, 4, 8};
constexpr unsigned unlimited = 0;

struct Named {
    unsigned speed;
    std::string_view given;  // on the command line
    std::string_view shown;  // in the window's title
};
constexpr std::array<Named, 8> named{{
    {1, "1", "1x"},
    {2, "2", "2x"},
    {4, "4", "4x"},
    {8, "8", "8x"},
    {16, "16", "16x"},
    {32, "32", "32x"},
    {64, "64", "64x"},
    {unlimited, "max", "as fast as it can"},
}};

// The speed a text names; false (speed untouched) for any other text.
constexpr bool parse(std::string_view text, unsigned& speed) {
    for (const Named& n : named) {
        if (text == n.given) {
            speed = n.speed;
            return true;
        }
    }
    return false;
}

constexpr bool known(unsigned speed) {
    for (const Named& n : named)
        if (n.speed == speed) return true;
    return false;
}

constexpr std::string_view shown(unsigned speed) {
    for (const Named& n : named)
        if (n.speed == speed) return n.shown;
    return "?";
}

}  // namespace playbackspeed
