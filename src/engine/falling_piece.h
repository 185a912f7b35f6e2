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

// The key set in use: one past the last (a hand-edited settings file) acts
// as the default, the arrow keys, and never indexes a table.
uint16_t keySetInUse();

void playGame();
uint16_t runFallingPiece();  // 1: Esc pressed; 0: the piece has landed
