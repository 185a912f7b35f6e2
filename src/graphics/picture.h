// The three full-screen pictures: decoded onto the screen, colours kept aside.
#pragma once
#include <array>
#include <cstdint>

constexpr uint16_t pictureTitle = 0;      // "PTITLE.PCX"
constexpr uint16_t picturePlayField = 1;  // "QOL20M.PCX"
constexpr uint16_t pictureGlyphs = 2;     // "FONTS16.PCX"

// Bytes asked for when each picture is read: the sizes of the files.
extern const std::array<uint16_t, 3> pictureReadSize;

// 0 on success (screen = picture, targetPalette = its colours), 1 on failure.
uint16_t loadPicture(uint16_t index);
