// The 8 x 8 letters: the font file "PILEDROP.FNT", and the same shapes for the
// labels drawn into the pictures and for the large glyphs of the sheet.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "image.h"

constexpr int fontGlyphs = 126;
constexpr int fontBytes = fontGlyphs * 64;

// Ink of character `code` (0-125): bit 7 of row r is the leftmost pixel.
using GlyphRows = std::array<uint8_t, 8>;
GlyphRows letterShape(int code);

// The font file: glyphs 0-122 in colour 15 on 0, the game recolours them by
// row; 123-125 are kept as stored, so they carry the row colours themselves.
std::vector<uint8_t> fontFile();

// Draws text with the letter shapes, each row in the colour the game gives it,
// 8 pixels per character; background untouched.
void drawLabel(Picture& picture, int x, int y, std::string_view text);
// Twice the size, diagonals smoothed, rows 0-7 of the letters in the colours
// the game gives them, each over two pixel rows.
void drawLargeLabel(Picture& picture, int x, int y, std::string_view text);
// Letter shape doubled with its diagonals smoothed: bit 15 of row r (0-15)
// is the leftmost pixel.
std::array<uint16_t, 16> largeShape(int code);
// The same in one colour.
void drawLabelIn(Picture& picture, int x, int y, std::string_view text, uint8_t colour);
