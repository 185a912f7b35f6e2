// The PC's 80 x 25 colour text screen as it would have looked: cells of a
// character and an attribute (foreground in the low four bits, background
// in the high four), written as the BIOS teletype wrote them, and drawn as a
// 640 x 400 picture in the 16 text colours with the 8 x 16 letters. Pure: no
// display, so tests can look at every pixel.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr int textColumns = 80;
constexpr int textRows = 25;
constexpr int textPictureWidth = 640;
constexpr int textPictureHeight = 400;
constexpr uint8_t normalAttribute = 0x07;  // light grey on black

struct TextCell {
    uint8_t code = ' ';
    uint8_t attribute = normalAttribute;
};

struct TextScreen {
    std::array<TextCell, textColumns * textRows> cells{};
    int column = 0, row = 0;  // the cursor, from 0
};

// 6-bit red, green, blue of the 16 text colours.
using TextColour = std::array<uint8_t, 3>;
inline constexpr std::array<TextColour, 16> TextColours{{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

constexpr uint8_t textAttribute(uint8_t foreground, uint8_t background) {
    return static_cast<uint8_t>((foreground & 15) | (background & 15) << 4);
}

// Every cell blank in this attribute, the cursor at the top left.
void clearTextScreen(TextScreen& screen, uint8_t attribute);
// Text at the cursor: CR back to the line's start, LF down a line, BS one
// cell back, BEL nothing; every other byte is a character. Past the last
// column the cursor goes on at the next line; past the last line the screen
// moves up one line, the new line blank in the normal colours.
void writeTextScreen(TextScreen& screen, std::string_view text, uint8_t attribute);
// The picture: one colour index (0-15) per pixel, rows top to bottom; the
// cursor, when shown, underlines its cell in the cell's foreground colour.
void drawTextScreen(const TextScreen& screen, bool cursorShown, std::vector<uint8_t>& pixels);
