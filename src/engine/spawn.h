// A new falling piece, the random draw and the next-piece preview.
#pragma once
#include <array>
#include <cstdint>
#include "engine/game_state.h"

constexpr uint16_t previewOrigin = 50607;   // x 47, y 158
constexpr uint16_t typeMarkOrigin = 50605;  // x 45, y 158

uint16_t spawnPiece();  // 1: the new piece cannot enter (game over)
PieceType randomPieceType();
void drawPreview();
