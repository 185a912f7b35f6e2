// Fades, instant show and blank, and the colour cycling of waiting screens.
#pragma once
#include <array>
#include <cstdint>

struct CycleState {
    int16_t cyclePhase = 0;     // multiple of 3, 0-243
    uint8_t cycleBackward = 0;
};
extern CycleState cycle;
extern const std::array<uint16_t, 285> CycleTable;

void fadeOut();
void fadeIn();
void showPalette();
void blankPalette();
void cycleColours();
