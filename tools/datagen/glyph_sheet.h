// The sheet of 16 x 16 glyphs "FONTS16.PCX": 5 rows of 20 cells on colour 11,
// cell g holding character g + 32; capitals, digits and signs for codes 32-96
// and key caps for 97-126.
#pragma once
#include "image.h"

constexpr int sheetColumns = 20;
constexpr int sheetRows = 5;
constexpr int sheetCell = 16;

// `ground` is the background; the game's sheet uses colour 11, and any other
// ground gives the same glyphs.
Picture glyphSheet(uint8_t ground = 11);
