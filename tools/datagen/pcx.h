// Standard 256-colour PCX files of 320 x 200, coded to an exact byte size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image.h"

constexpr size_t pcxHeaderBytes = 128;
constexpr size_t pcxPaletteBytes = 768;

// The smallest file the picture can be coded in.
size_t smallestPcxSize(const Picture& picture);

// Codes the picture in exactly `size` bytes: runs never cross a line end, and
// the size is reached by writing some runs as two and some single pixels as
// runs of one. Empty when the picture needs more than `size` bytes.
std::vector<uint8_t> encodePcx(const Picture& picture, const Palette& palette, size_t size);

// Palette component as stored in the file: the game divides it by 4 again,
// other readers see the full 0-255 range.
uint8_t paletteByte(uint8_t component);
