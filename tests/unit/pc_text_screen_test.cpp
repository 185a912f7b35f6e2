// The 80 x 25 text screen: the teletype that writes its cells, the 640 x 400
// picture drawn from them, and the 8 x 16 letters of code page 437.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pc/letter_shapes.h"
#include "pc/text_letters.h"
#include "pc/text_screen.h"

namespace {

// A letter is 16 bytes, one a row from the top, with bit 7 as the leftmost pixel: x = 0 tests 0x80
// and x = 7 tests 0x01. Callers keep x within 0 to 7 and y within 0 to 15, as nothing is checked
// here.
bool ink(uint8_t code, int x, int y) { return (textLetter(code)[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0; }

int inkCount(uint8_t code) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) n += ink(code, x, y);
    return n;
}

// Cells lie row after row, so row 2 starts at cell 160. Trailing spaces are cut, which makes a
// cleared row read as an empty string, but also hides spaces that a test wrote at the end of a
// line.
std::string rowText(const TextScreen& s, int row) {
    std::string out;
    for (int c = 0; c < textColumns; ++c) out.push_back(static_cast<char>(s.cells[static_cast<std::size_t>(row * textColumns + c)].code));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

uint8_t attributeAt(const TextScreen& s, int column, int row) {
    return s.cells[static_cast<std::size_t>(row * textColumns + column)].attribute;
}

TEST(TextScreen, WritesTheStartUpLogAsTheTeletypeDid) {
    TextScreen s;
    clearTextScreen(s, normalAttribute);
    const std::string banner(78, '=');
    // The letter colour goes into the low four bits and the background above them: 1 x 16 + 14 =
    // 0x1E.
    writeTextScreen(s, banner, textAttribute(14, 1));
    // The banner leaves the cursor on row 0 at column 78. The first line end takes it to row 1 and
    // the second to row 2, so row 1 stays empty.
    writeTextScreen(s, "\r\n\r\nInit -\r\nAllocating memory blocks...", normalAttribute);
    EXPECT_EQ(rowText(s, 0), banner);
    EXPECT_EQ(attributeAt(s, 0, 0), 0x1E) << "yellow on blue";
    EXPECT_EQ(attributeAt(s, 77, 0), 0x1E);
    EXPECT_EQ(attributeAt(s, 78, 0), normalAttribute) << "the banner's colours stop where it does";
    EXPECT_EQ(rowText(s, 1), "");
    EXPECT_EQ(rowText(s, 2), "Init -");
    EXPECT_EQ(rowText(s, 3), "Allocating memory blocks...");
    EXPECT_EQ(s.row, 3);
    // The last line has 27 characters and no line end, so the cursor waits right after them.
    EXPECT_EQ(s.column, 27);
}

TEST(TextScreen, WrapsAtTheLastColumnAndScrollsAtTheLastLine) {
    TextScreen s;
    // Cleared in grey on blue, so that the blank cells of a line scrolled in later can be told
    // from cells left over from this clear.
    clearTextScreen(s, textAttribute(7, 1));
    // The 80 letters fill columns 0 to 79, and the b has to land at the start of row 1.
    writeTextScreen(s, std::string(80, 'a') + "b", normalAttribute);
    EXPECT_EQ(rowText(s, 0), std::string(80, 'a'));
    EXPECT_EQ(rowText(s, 1), "b");

    for (int i = 0; i < 30; ++i) writeTextScreen(s, "\r\nline " + std::to_string(i), normalAttribute);
    EXPECT_EQ(s.row, textRows - 1);
    EXPECT_EQ(rowText(s, textRows - 1), "line 29");
    EXPECT_EQ(rowText(s, 0), "line 5");
    EXPECT_EQ(attributeAt(s, 60, textRows - 1), normalAttribute) << "a new line is blank in the normal colours";

    // The backspace moves the cursor without erasing, so c overwrites b; the bell leaves no cell
    // behind.
    writeTextScreen(s, "ab\bc\a", normalAttribute);
    EXPECT_EQ(rowText(s, textRows - 1), "line 29ac");
}

TEST(TextScreen, ThePictureShowsEachCellsLetterInItsColoursAndTheCursor) {
    TextScreen s;
    clearTextScreen(s, normalAttribute);
    writeTextScreen(s, "A", textAttribute(14, 1));
    writeTextScreen(s, "\xC9", textAttribute(15, 4));
    std::vector<uint8_t> pixels;
    drawTextScreen(s, false, pixels);
    ASSERT_EQ(pixels.size(), 640u * 400u);
    // Pixels hold colour numbers, row after row. A cell is 8 x 16, so cell n of the top row starts
    // at x = 8n.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * textPictureWidth + x)]; };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(at(x, y), ink('A', x, y) ? 14 : 1) << x << "," << y;
            EXPECT_EQ(at(8 + x, y), ink(0xC9, x, y) ? 15 : 4) << x << "," << y;
            EXPECT_EQ(at(16 + x, y), 0) << "blank and black";
        }
    }
    // The cursor, after the two letters, underlines the third cell in grey.
    std::vector<uint8_t> withCursor;
    drawTextScreen(s, true, withCursor);
    int changed = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != withCursor[i]) {
            ++changed;
            const int x = static_cast<int>(i % textPictureWidth), y = static_cast<int>(i / textPictureWidth);
            // Rows 13 and 14 of the third cell, whose columns are 16 to 23.
            EXPECT_TRUE(x >= 16 && x < 24 && y >= 13 && y <= 14) << x << "," << y;
            EXPECT_EQ(withCursor[i], 7);
        }
    }
    // Two rows of 8 pixels; the cell was black all over, so every pixel the cursor covers counts
    // as changed.
    EXPECT_EQ(changed, 16);
}

TEST(TextLetters, EveryCodeThatShowsSomethingHasItsOwnShape) {
    std::set<TextLetter> shapes;
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        // The blank codes share one empty shape, so they are kept out of the set; for the others,
        // insert() reports false when an equal shape is already there.
        const bool blank = code <= 32 || code == 127 || code == 255;
        EXPECT_EQ(inkCount(static_cast<uint8_t>(code)) == 0, blank);
        if (!blank) {
            EXPECT_TRUE(shapes.insert(textLetter(static_cast<uint8_t>(code))).second) << "same as another";
        }
    }
}

TEST(TextLetters, AsciiIsTheGamesOwnLettersTwiceAsTall) {
    for (int code = 33; code <= 126; ++code) {
        const auto rows = letters::rowsOf(code);
        const TextLetter& t = textLetter(static_cast<uint8_t>(code));
        // Row 0 stays empty, the first seven of the game's eight rows fill rows 1 to 14 in pairs,
        // and the eighth is drawn once in row 15. Doubling that one too would need 17 rows.
        EXPECT_EQ(t[0], 0) << code;
        for (int r = 0; r < 7; ++r) {
            EXPECT_EQ(t[static_cast<std::size_t>(1 + 2 * r)], rows[static_cast<std::size_t>(r)]) << code;
            EXPECT_EQ(t[static_cast<std::size_t>(2 + 2 * r)], rows[static_cast<std::size_t>(r)]) << code;
        }
        EXPECT_EQ(t[15], rows[7]) << code;
    }
}

TEST(TextLetters, BoxLinesMeetTheCellsEdgesWhereTheirArmsGo) {
    // up, down, left, right: 0 none, 1 single, 2 double.
    struct Case {
        uint8_t code;
        int up, down, left, right;
    };
    const Case cases[] = {
        {179, 1, 1, 0, 0}, {186, 2, 2, 0, 0}, {196, 0, 0, 1, 1}, {205, 0, 0, 2, 2}, {197, 1, 1, 1, 1},
        {206, 2, 2, 2, 2}, {201, 0, 2, 0, 2}, {187, 0, 2, 2, 0}, {200, 2, 0, 0, 2}, {188, 2, 0, 2, 0},
        {218, 0, 1, 0, 1}, {217, 1, 0, 1, 0}, {213, 0, 1, 0, 2}, {214, 0, 2, 0, 1}, {216, 1, 1, 2, 2},
        {215, 2, 2, 1, 1}, {204, 2, 2, 0, 2}, {185, 2, 2, 2, 0}, {203, 0, 2, 2, 2}, {202, 2, 0, 2, 2},
    };
    // Ink along an edge: a vertical arm shows as 2 or 4 pixels of the top or
    // bottom row, a horizontal one as 1 or 2 of the left or right column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < 8; ++x) {
            top += ink(c.code, x, 0);
            bottom += ink(c.code, x, 15);
        }
        for (int y = 0; y < 16; ++y) {
            left += ink(c.code, 0, y);
            right += ink(c.code, 7, y);
        }
        // Code 213 has a single arm down and a double one to the right: 2 pixels in the bottom
        // row, 2 in the right column, and none at the top or left.
        EXPECT_EQ(top, 2 * c.up);
        EXPECT_EQ(bottom, 2 * c.down);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // A double line's two strokes never touch each other at the edges.
        if (c.up == 2) {
            // Pixel 4 lies in the gap. The count of 4 alone would also fit one thick stroke.
            EXPECT_FALSE(ink(c.code, 4, 0));
        }
        if (c.left == 2) {
            EXPECT_FALSE(ink(c.code, 0, 7));
        }
    }
    // Lines run on between neighbours: the right edge of a horizontal line
    // meets the left edge of the next, on the same rows.
    for (int y = 0; y < 16; ++y) {
        // Compared row by row, since equal counts would not show a line that jumps up or down
        // between two cells.
        EXPECT_EQ(ink(201, 7, y), ink(205, 0, y)) << y;
        EXPECT_EQ(ink(196, 7, y), ink(197, 0, y)) << y;
        EXPECT_EQ(ink(179, 3, y), true) << "a single vertical line runs the whole height";
    }
}

TEST(TextLetters, BlocksAndAccentedLetters) {
    // A full cell is 8 x 16 = 128 pixels and a half block 64. The count cannot tell which half is
    // inked, so the corner pixels below settle it for 220, the lower half, and 221, the left.
    EXPECT_EQ(inkCount(219), 128);
    EXPECT_EQ(inkCount(220), 64);
    EXPECT_EQ(inkCount(223), 64);
    EXPECT_EQ(inkCount(221), 64);
    EXPECT_TRUE(ink(220, 0, 15) && !ink(220, 0, 0));
    EXPECT_TRUE(ink(221, 0, 0) && !ink(221, 7, 0));
    // The three shades must grow denser with their codes.
    EXPECT_LT(inkCount(176), inkCount(177));
    EXPECT_LT(inkCount(177), inkCount(178));
    // An accented small letter is its letter with a mark above it.
    for (const auto& [code, base] : {std::pair{130, 'e'}, {132, 'a'}, {148, 'o'}, {129, 'u'}, {164, 'n'}}) {
        const TextLetter& t = textLetter(static_cast<uint8_t>(code));
        const TextLetter& b = textLetter(static_cast<uint8_t>(base));
        // From row 5 down the letter is its plain one, so code 130 ends as 'e' does. Rows 0 and 4
        // are left free, and the mark needs ink in at least one of rows 1 to 3.
        for (int y = 5; y < 16; ++y) EXPECT_EQ(t[static_cast<std::size_t>(y)], b[static_cast<std::size_t>(y)]) << code;
        int mark = 0;
        for (int y = 1; y <= 3; ++y) mark += t[static_cast<std::size_t>(y)] != 0;
        EXPECT_GT(mark, 0) << code;
    }
}

}  // namespace
