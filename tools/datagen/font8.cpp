/*
 * Turns the 8 x 8 letter shapes into the bytes of the font file and into text drawn on pictures,
 * at normal or double size. Both uses get their rows from letterShape, so the file and the labels
 * agree in shape. Labels set only inked pixels, and the double size is worked out from the same
 * rows by largeShape.
 */
#include "font8.h"

#include <string_view>

#include "palette.h"
#include "pc/letter_shapes.h"

GlyphRows letterShape(int code)
{
    // The font file holds codes 0-125 only.
    if (code > 125) return GlyphRows{};
    return letters::rowsOf(code);
}

std::vector<uint8_t> fontFile()
{
    std::vector<uint8_t> bytes(fontBytes, 0);
    // Each glyph takes 64 bytes, one a pixel, row by row: code 65, row 2, column 3 lands at 4160 +
    // 16 + 3 = 4179.
    for (int code = 0; code < fontGlyphs; ++code) {
        GlyphRows rows = letterShape(code);
        for (int r = 0; r < 8; ++r) {
            uint8_t ink = code <= 122 ? colourFontBody : fontRowColours[static_cast<size_t>(r)];
            for (int c = 0; c < 8; ++c)
                if (rows[static_cast<size_t>(r)] & (0x80 >> c))
                    bytes[static_cast<size_t>(code * 64 + r * 8 + c)] = ink;
        }
    }
    return bytes;
}

namespace {

// A negative `colour` picks the row colours, which is why it is an int: 0 stays usable as an ink.
void drawLetters(Picture& picture, int x, int y, std::string_view text, int colour)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed; they arrive
        // as 128-255 and come out blank.
        GlyphRows rows = letterShape(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < 8; ++r) {
            uint8_t ink = colour >= 0 ? static_cast<uint8_t>(colour) : fontRowColours[static_cast<size_t>(r)];
            for (int c = 0; c < 8; ++c)
                if (rows[static_cast<size_t>(r)] & (0x80 >> c))
                    setPixel(picture, x + 8 * static_cast<int>(i) + c, y + r, ink);
        }
    }
}

}  // namespace

void drawLabel(Picture& picture, int x, int y, std::string_view text)
{
    drawLetters(picture, x, y, text, -1);
}

void drawLabelIn(Picture& picture, int x, int y, std::string_view text, uint8_t colour)
{
    drawLetters(picture, x, y, text, colour);
}

std::array<uint16_t, 16> largeShape(int code)
{
    GlyphRows rows = letterShape(code);
    // Outside the letter counts as blank, so edge pixels are smoothed without regard to
    // neighbouring letters.
    auto ink = [&](int x, int y) {
        if (x < 0 || y < 0 || x > 7 || y > 7) return false;
        return (rows[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
    };
    std::array<uint16_t, 16> large{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool p = ink(x, y), a = ink(x, y - 1), b = ink(x + 1, y), c = ink(x - 1, y), d = ink(x, y + 1);
            // Quarters run top left, top right, bottom left, bottom right. One takes its two
            // adjoining neighbours' value when they agree and each differs from the neighbour
            // opposite it, else the pixel's own. A blank pixel at x 3, y 2 inked only above and to
            // the left gets its top left quarter: row 4, bit 0x0200.
            std::array<bool, 4> quarter = {
                (c == a && c != d && a != b) ? a : p,
                (a == b && a != c && b != d) ? b : p,
                (d == c && d != b && c != a) ? c : p,
                (b == d && b != a && d != c) ? d : p,
            };
            for (int q = 0; q < 4; ++q)
                if (quarter[static_cast<size_t>(q)])
                    large[static_cast<size_t>(2 * y + (q >> 1))] |= static_cast<uint16_t>(0x8000 >> (2 * x + (q & 1)));
        }
    return large;
}

void drawLargeLabel(Picture& picture, int x, int y, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        std::array<uint16_t, 16> large = largeShape(static_cast<unsigned char>(text[i]));
        // Halving r gives both pixel rows of a letter row one colour: 6 and 7 use entry 3.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                if (large[static_cast<size_t>(r)] & (0x8000 >> c))
                    setPixel(picture, x + 16 * static_cast<int>(i) + c, y + r, fontRowColours[static_cast<size_t>(r / 2)]);
    }
}
