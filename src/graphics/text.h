// Screen text: the 8 x 8 font, the 16 x 16 glyph sheet, and the drawing of
// "$"-ended texts in which CR starts a new line.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

constexpr uint16_t fontFileBytes = 8064;
constexpr uint16_t glyphCount = 100;

struct TextState {
    std::array<uint8_t, 39> textScratch{};
};
extern TextState text;

uint16_t loadFont();  // 0 on success, 1 on failure
void captureGlyphs();
// A text ends at '$' or at the end of the view, whichever comes first:
// nothing is read past the bytes given.
void drawText8(std::string_view screenText, uint16_t column, uint16_t row);
void drawText16(std::string_view screenText, uint16_t column, uint16_t row);
void drawGlyph(uint16_t offset, uint8_t code);
// textScratch as a text view.
std::string_view scratchText();
