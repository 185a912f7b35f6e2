// Game over, credits, the confirmation questions and the top ten.
#pragma once
#include <cstdint>

void showGameOver();
void showCredits();
void showConfirm(uint16_t kind);  // 0 before a new game, 1 before leaving
void showTopTen();
// A top-ten score into textScratch: eight digits at least, leading zeros as dots.
void formatTopTenScore(uint32_t value);
