// A game: the new-game set-up, the cycle of pieces and the falling-piece loop.
#pragma once
#include <array>
#include <cstdint>

struct KeySet {
    uint8_t left;
    uint8_t rotate;
    uint8_t right;
};
extern const std::array<KeySet, 4> keypadKeySets;
extern const std::array<KeySet, 4> keyboardKeySets;
extern const std::array<float, 25> fallDelay;

void playGame();
uint16_t runFallingPiece();  // 1: Esc pressed; 0: the piece has landed
