// The four speaker effects of play.
#pragma once
#include <cstdint>

constexpr uint16_t effectLines = 1;   // 30 Hz, 2 ms: a landing cleared rows
constexpr uint16_t effectLand = 2;    // 1000 Hz, 1 ms: a piece landed
constexpr uint16_t effectShift = 3;   // 9000 Hz, 1 ms: moved left or right
constexpr uint16_t effectRotate = 4;  // 10000 Hz, 1 ms: rotated

// Tone, wait, silence; nothing unless game.soundOn is exactly 1.
void playEffect(uint16_t effect);
