// The play-field picture "QOL20M.PCX": the well and its frame, the status
// panel with its number fields, the preview box, the key-set marker box, and
// the 15 block tiles in the squares of the well's top two rows.
#pragma once
#include "image.h"

constexpr int tileSize = 10;
constexpr int blockTiles = 15;

// Where tile `code` (0-14) lies in the picture.
constexpr int tileX(int code) { return code < 10 ? 110 + 10 * code : 110 + 10 * (code - 10); }
constexpr int tileY(int code) { return code < 10 ? 10 : 20; }

// Draws tile `code` with its top-left pixel at x, y.
void drawBlockTile(Picture& picture, int code, int x, int y);

Picture playField();
