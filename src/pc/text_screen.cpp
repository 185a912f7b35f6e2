// The text screen's cells, the teletype that writes them, and their picture.
#include "pc/text_screen.h"

#include <algorithm>

#include "pc/text_letters.h"

namespace {

// The cursor's two lines near the bottom of its cell, as the VGA's text
// mode sets them.
constexpr int cursorFirstRow = 13, cursorLastRow = 14;

// On the last row the cursor stays there and the screen scrolls instead. The column is left alone,
// so a bare LF continues below where the text stood.
void newLine(TextScreen& s) {
    if (s.row < textRows - 1) {
        ++s.row;
        return;
    }
    // Copying forwards works although the ranges overlap, since each cell moves 80 places towards
    // the start.
    std::copy(s.cells.begin() + textColumns, s.cells.end(), s.cells.begin());
    // The blank line takes TextCell's own defaults, not the attribute of the text being written.
    std::fill(s.cells.end() - textColumns, s.cells.end(), TextCell{});
}

}  // namespace

void clearTextScreen(TextScreen& screen, uint8_t attribute) {
    screen.cells.fill(TextCell{' ', attribute});
    screen.column = 0;
    screen.row = 0;
}

void writeTextScreen(TextScreen& s, std::string_view text, uint8_t attribute) {
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        switch (c) {
            case '\r': s.column = 0; continue;
            case '\n': newLine(s); continue;
            case '\b': if (s.column > 0) --s.column; continue;
            case '\a': continue;
            default: break;
        }
        // The wrap waits for the next character: after 80 characters the column stands at 80, so a
        // CR LF then moves down one line rather than two, and filling the bottom right cell does
        // not scroll by itself.
        if (s.column >= textColumns) {
            s.column = 0;
            newLine(s);
        }
        s.cells[static_cast<std::size_t>(s.row * textColumns + s.column)] = TextCell{c, attribute};
        ++s.column;
    }
}

void drawTextScreen(const TextScreen& s, bool cursorShown, std::vector<uint8_t>& pixels) {
    pixels.assign(static_cast<std::size_t>(textPictureWidth) * textPictureHeight, 0);
    for (int row = 0; row < textRows; ++row) {
        for (int column = 0; column < textColumns; ++column) {
            const TextCell& cell = s.cells[static_cast<std::size_t>(row * textColumns + column)];
            const TextLetter& letter = textLetter(cell.code);
            const uint8_t ink = cell.attribute & 15, ground = cell.attribute >> 4;
            // A pending wrap leaves the column at 80, outside the grid, so the cursor is drawn in
            // column 79.
            const bool cursorHere = cursorShown && row == s.row && column == std::min(s.column, textColumns - 1);
            for (int y = 0; y < textLetterHeight; ++y) {
                uint8_t bits = letter[static_cast<std::size_t>(y)];
                if (cursorHere && y >= cursorFirstRow && y <= cursorLastRow) bits = 0xFF;
                uint8_t* out = &pixels[static_cast<std::size_t>((row * textLetterHeight + y) * textPictureWidth +
                                                                column * textLetterWidth)];
                for (int x = 0; x < textLetterWidth; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? ink : ground;
            }
        }
    }
}
