// Screen text: the 8 x 8 font, the 16 x 16 glyph sheet, and the drawing of
// "$"-ended texts in which CR starts a new line.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

constexpr uint16_t fontFileBytes = 8064;
constexpr uint16_t fontGlyphCount = 126;  // codes 0-125 in the 8 x 8 font
constexpr uint16_t glyphCount = 100;      // codes 32-131 in the 16 x 16 sheet
constexpr uint8_t firstGlyphCode = 32;

// Colours given to rows 0-7 of the 8 x 8 letters (their body is colour 15 in
// the file); glyphs 0-122 are recoloured, 123-125 stay as read.
constexpr std::array<uint8_t, 8> fontRowColours = {31, 30, 29, 28, 51, 50, 49, 48};
constexpr uint16_t recolouredGlyphs = 123;
constexpr uint8_t glyphSheetBackground = 11;

struct TextState {
    std::array<uint8_t, 39> textScratch{};
};
extern TextState text;

uint16_t loadFont();  // 0 on success, 1 on failure
void captureGlyphs();
// A text ends at '$' or at the end of the view, whichever comes first:
// nothing is read past the bytes given. A code that the font does not hold
// is drawn as a blank cell of colour 0 (drawGlyph: nothing is drawn).
void drawText8(std::string_view screenText, uint16_t column, uint16_t row);
void drawText16(std::string_view screenText, uint16_t column, uint16_t row);
void drawGlyph(uint16_t offset, uint8_t code);
// textScratch as a text view.
std::string_view scratchText();
