// The three full-screen pictures: decoded onto the screen, colours kept aside.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

constexpr uint16_t pictureTitle = 0;      // "PTITLE.PCX"
constexpr uint16_t picturePlayField = 1;  // "QOL20M.PCX"
constexpr uint16_t pictureGlyphs = 2;     // "FONTS16.PCX"

// The names of the pictures, each between two '#'; picture n follows the
// n-th '#' (counting from 0).
constexpr std::string_view PictureList = "#PTITLE.PCX#QOL20M.PCX#FONTS16.PCX#";

// Bytes asked for when each picture is read: the sizes of the files.
extern const std::array<uint16_t, 3> pictureReadSize;

struct PictureState {
    std::array<char, 14> pictureName{};  // the selected name, zero-ended
};
extern PictureState picture;

// 0 on success (screen = picture, targetPalette = its colours), 1 on failure.
// A file shorter than the picture needs is still a success: the decoder stops
// at the last byte read, the pixels it did not reach keep what the screen
// showed, and palette entries not in the file keep their previous colours.
uint16_t loadPicture(uint16_t index);
