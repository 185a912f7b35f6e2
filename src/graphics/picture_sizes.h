// Sizes in bytes of the three picture files the game reads. The data
// generator writes each picture at exactly this size and the loader asks for
// exactly this many bytes, so the two always agree.
#pragma once
#include <cstdint>

constexpr uint16_t titlePictureBytes = 8469;      // "PTITLE.PCX"
constexpr uint16_t playFieldPictureBytes = 20757; // "QOL20M.PCX"
constexpr uint16_t glyphPictureBytes = 17413;     // "FONTS16.PCX"
