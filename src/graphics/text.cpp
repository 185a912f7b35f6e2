// The two fonts of the graphics screens and the drawing of screen texts.
#include "graphics/text.h"

#include "pc/files.h"
#include "pc/program_buffers.h"
#include "pc/video.h"

// Keeps two fonts in memory and paints text from them straight into the 320-pixel-wide screen. The
// small font comes from a file through loadFont, while captureGlyphs cuts the large one out of the
// screen itself, so the glyph sheet must be showing when it runs. Both text calls go through one
// shared walk that looks up each code and paints a full cell. Drawing reads the shared buffers, so
// each font must be filled before its text is drawn.
TextState text;

namespace {

constexpr char textEnd = '$';
constexpr char lineBreak = '\r';
constexpr uint16_t fontCell = 8;
constexpr uint16_t glyphCell = 16;
constexpr uint16_t fontGlyphBytes = fontCell * fontCell;
constexpr uint16_t glyphBytes = glyphCell * glyphCell;
constexpr uint16_t sheetColumns = 20;
constexpr uint16_t sheetRows = 5;

// The glyph of `code` in a font of `count` glyphs starting at code `first`,
// or nullptr when the font has no such glyph.
const uint8_t* glyphFor(const uint8_t* font, uint16_t bytesEach, uint16_t count, uint8_t first,
                        uint8_t code) {
    // The test against first has to be there: code - first is computed as int, so a lower code
    // gives a negative number that passes the count test.
    if (font == nullptr || code < first || code - first >= count) {
        return nullptr;
    }
    // In the large font 'A' (65) is glyph 33, which starts at byte 33 * 256 = 8448.
    return font + static_cast<uint32_t>(code - first) * bytesEach;
}

// One cell of size x size pixels at offset; a missing glyph paints colour 0.
void paintCell(uint16_t offset, const uint8_t* glyph, uint16_t size) {
    for (uint16_t line = 0; line < size; ++line) {
        for (uint16_t x = 0; x < size; ++x) {
            // Colour 0 is painted too, so a cell fully covers what was under it.
            const uint8_t colour = glyph != nullptr ? glyph[line * size + x] : 0;
            putPixel(static_cast<uint16_t>(offset + line * screenWidth + x), colour);
        }
    }
}

// Shared walk of drawText8 and drawText16: cells of `size` pixels.
void drawText(std::string_view screenText, uint16_t column, uint16_t row, uint16_t size,
              const uint8_t* font, uint16_t bytesEach, uint16_t count, uint8_t first) {
    const uint16_t lineStep = static_cast<uint16_t>(size * screenWidth);
    // Column and row count cells, not pixels: size 16, column 2, row 3 gives 3 * 5120 + 32 =
    // 15392.
    uint16_t lineStart = static_cast<uint16_t>(row * lineStep + column * size);
    uint16_t position = lineStart;
    for (const char c : screenText) {
        if (c == textEnd) {
            return;
        }
        if (c == lineBreak) {
            // The start column is part of lineStart, so a new line begins under the first
            // character, not at the screen edge.
            lineStart = static_cast<uint16_t>(lineStart + lineStep);
            position = lineStart;
            continue;
        }
        paintCell(position, glyphFor(font, bytesEach, count, first, static_cast<uint8_t>(c)),
                  size);
        position = static_cast<uint16_t>(position + size);
    }
}

}  // namespace

uint16_t loadFont() {
    if (openRead("PILEDROP.FNT", files.fileHandle) != 0) {
        return 1;
    }
    uint16_t moved = 0;
    const uint16_t failed = readBlock(files.fileHandle, buffers.fontBuffer, fontFileBytes, moved);
    // Closed before the result is tested, so a failed read does not leave the handle open.
    closeFile(files.fileHandle);
    if (failed != 0) {
        return 1;
    }
    for (uint16_t g = 0; g < recolouredGlyphs; ++g) {
        uint8_t* glyph = buffers.fontBuffer + g * fontGlyphBytes;
        for (uint16_t line = 0; line < fontCell; ++line) {
            for (uint16_t x = 0; x < fontCell; ++x) {
                uint8_t& pixel = glyph[line * fontCell + x];
                // Other colours in the glyph stay as read; only the body takes the colour of its
                // row.
                if (pixel == 15) {
                    pixel = fontRowColours[line];
                }
            }
        }
    }
    return 0;
}

void captureGlyphs() {
    uint8_t* out = buffers.glyphBuffer;
    for (uint16_t sheetRow = 0; sheetRow < sheetRows; ++sheetRow) {
        for (uint16_t sheetColumn = 0; sheetColumn < sheetColumns; ++sheetColumn) {
            // Top left pixel of the cell: sheet row 1, column 2 gives 5120 + 32 = 5152.
            const uint16_t cell = static_cast<uint16_t>(sheetRow * glyphCell * screenWidth +
                                                        sheetColumn * glyphCell);
            for (uint16_t line = 0; line < glyphCell; ++line) {
                for (uint16_t x = 0; x < glyphCell; ++x) {
                    // The sheet's background is stored as 0, the colour drawGlyph leaves out.
                    const uint8_t colour =
                        getPixel(static_cast<uint16_t>(cell + line * screenWidth + x));
                    *out++ = colour == glyphSheetBackground ? 0 : colour;
                }
            }
        }
    }
}

void drawText8(std::string_view screenText, uint16_t column, uint16_t row) {
    drawText(screenText, column, row, fontCell, buffers.fontBuffer, fontGlyphBytes,
             fontGlyphCount, 0);
}

void drawText16(std::string_view screenText, uint16_t column, uint16_t row) {
    drawText(screenText, column, row, glyphCell, buffers.glyphBuffer, glyphBytes, glyphCount,
             firstGlyphCode);
}

void drawGlyph(uint16_t offset, uint8_t code) {
    const uint8_t* glyph = glyphFor(buffers.glyphBuffer, glyphBytes, glyphCount, firstGlyphCode, code);
    if (glyph == nullptr) {
        return;
    }
    for (uint16_t line = 0; line < glyphCell; ++line) {
        for (uint16_t x = 0; x < glyphCell; ++x) {
            const uint8_t colour = glyph[line * glyphCell + x];
            // Skipping 0 lets the picture behind show through, unlike drawText16.
            if (colour != 0) {
                putPixel(static_cast<uint16_t>(offset + line * screenWidth + x), colour);
            }
        }
    }
}

std::string_view scratchText() {
    return {reinterpret_cast<const char*>(text.textScratch.data()), text.textScratch.size()};
}
