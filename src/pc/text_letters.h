// The letters of the 80 x 25 text screen: all 256 codes of the PC's code
// page 437 in cells of 8 x 16 pixels, drawn here from the game's own 8 x 8
// letters (letter_shapes.h) and a few more shapes of our own: the accented
// letters, the box and block characters, and the signs and Greek letters of
// the upper half. Codes 0 and 255 and the space are blank.
#pragma once
#include <array>
#include <cstdint>

constexpr int textLetterWidth = 8;
constexpr int textLetterHeight = 16;

using TextLetter = std::array<uint8_t, textLetterHeight>;  // rows, top first; bit 7 leftmost

const TextLetter& textLetter(uint8_t code);
