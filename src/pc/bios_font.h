// The platform's own 8 x 8 character set, used where the PC's BIOS drew text
// on the graphics screen (text written through the console in graphics mode).
#pragma once
#include <array>
#include <cstdint>

// Eight rows of the character, top first; bit 7 is the leftmost pixel.
const std::array<uint8_t, 8>& biosGlyph(uint8_t code);
