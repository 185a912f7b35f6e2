// What a landing settles: game over, full rows, score, lines, level, bombs,
// and the flash that clears the rows.
#pragma once
#include <array>
#include <cstdint>

struct LandingState {
    std::array<uint8_t, 19> fullRowFlag{};
};
extern LandingState landing;
extern const std::array<uint16_t, 25> linesForLevel;

uint16_t resolveLanding();  // 1: game over; 0: processed
void drainKey();
void flashPause();
