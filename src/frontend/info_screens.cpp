// Game over, credits, questions and the top ten.
#include "frontend/info_screens.h"

void showGameOver() {}
void showCredits() {}
void showConfirm(uint16_t) {}
void showTopTen() {}
