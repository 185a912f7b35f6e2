// The help pages: their texts as given, the ring and the keys.
#include <string>
#include <vector>

#include "frontend/help.h"
#include "screens_support.h"

namespace {

// Rows are separated by a carriage return alone. The list starts with one empty row, so n returns
// give n + 1 rows, and a return at the very end gives an empty last row.
std::vector<std::string> rowsOf(std::string_view page) {
    std::vector<std::string> rows(1);
    for (char c : page) {
        if (c == '\r')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}

using Help = ScreensTest;

// The page shown after these keys: its first text row.
std::string pageAfter(std::initializer_list<uint8_t> keys) {
    queueScanCodes(keys);
    // Status 124 says that the run stopped because the keys ran out while help was still open. The
    // page is then still on the screen to be read.
    EXPECT_EQ(statusWhenIdle([] { showHelp(); }), 124);
    return textRow(4);
}

}  // namespace

TEST(HelpPages, TextsHaveTheirSizesAndRows) {
    const std::size_t bytes[] = {310, 246, 473, 472, 490, 540};
    for (uint16_t page = 1; page <= helpPageCount; ++page) {
        SCOPED_TRACE(page);
        const std::string_view text = helpPageText(page);
        if (page <= 6) {
            EXPECT_EQ(text.size(), bytes[page - 1]);
        }
        // The '$' ends the text, so the first one found must also be the last character.
        EXPECT_EQ(text.find('$'), text.size() - 1);
        // Without the '$', index 0 is screen row 4, so rows[16] and rows[17] are rows 20 and 21.
        const std::vector<std::string> rows = rowsOf(text.substr(0, text.size() - 1));
        // Rows 4 to 22, and row 23 on the last page; rows 20 and 21 empty.
        ASSERT_EQ(rows.size(), page == 7 ? 20u : 19u);
        for (const std::string& row : rows) EXPECT_LE(row.size(), 40u) << row;
        EXPECT_EQ(rows[16], "");
        EXPECT_EQ(rows[17], "");
        EXPECT_EQ(rows[18].substr(0, 17), "  =Exit         =");
    }
    // Here the '$' is left on, which is why the last row is expected to end in "page$".
    const std::vector<std::string> last = rowsOf(helpPageText(7));
    EXPECT_EQ(last[8].substr(0, 29), "to, without paying any money.");
    EXPECT_EQ(last[15], "");  // row 19
    EXPECT_EQ(last[18], "  =Exit         =Prev page    =First");
    EXPECT_EQ(last[19], std::string(31, ' ') + "page$");
    EXPECT_NE(helpPageText(7).find("README.TXT", 300), std::string_view::npos);
    EXPECT_EQ(rowsOf(helpPageText(1))[18], "  =Exit         =Last page    =Next page$");
}

TEST_F(Help, RingAndKeys) {
    using namespace scan;
    struct Case {
        std::initializer_list<uint8_t> keys;
        const char* shown;
    };
    // Seven pages form a ring: Left from page 1 shows page 7, and seven Rights come back to page
    // 1. In the last case the keys after Right change nothing, so page 2 stays.
    const Case cases[] = {
        {{}, "MAIN MENU"},
        {{right}, "EXIT TO DOS"},
        {{right, right}, "GAMEPLAY"},
        {{left}, "ANY PROBLEMS?"},
        {{left, left}, "SPECIAL BOMBS"},
        {{right, right, right, right, right, right, right}, "MAIN MENU"},
        {{left, right}, "MAIN MENU"},
        {{right, up, down, enter, f1, space, key1, 200}, "EXIT TO DOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(pageAfter(c.keys), c.shown);
    }
}

TEST_F(Help, EscLeavesFromAnyPageAndTheNextHelpStartsOnPageOne) {
    queueScanCodes({scan::right, scan::right, scan::right, scan::esc});
    showHelp();
    // Esc returns from showHelp without wiping the screen, so page 4 can still be read after three
    // Rights.
    EXPECT_EQ(textRow(4), "KEYBOARD COMMANDS DURING THE GAME");
    EXPECT_EQ(pageAfter({}), "MAIN MENU");
}

TEST_F(Help, PagesShowTheirIcons) {
    // With glyphs filled with their own codes, one pixel tells which icon was drawn there.
    fillGlyphsWithCodes();
    // Page 4: the Left, Right and Down arrows on row 6, the F key on row 12.
    pageAfter({scan::right, scan::right, scan::right});
    // Offsets are y * 320 + x: 14080 is y = 44, x = 0, and 14304 is x = 224 on the same line.
    // Icons start four pixels above their text row, here 6 x 8 - 4.
    EXPECT_EQ(video.frameBuffer[14080], 'b');
    EXPECT_EQ(video.frameBuffer[14304], 'd');
    EXPECT_EQ(video.frameBuffer[29440], '{');
    EXPECT_EQ(video.frameBuffer[55264], 'c');
    // Page 5: key set 2's Rotate keys, S then keypad 2.
    pageAfter({scan::right, scan::right, scan::right, scan::right});
    // 44984 is y = 140, x = 184, which belongs to text row 18; the second key is 24 pixels further
    // right.
    EXPECT_EQ(video.frameBuffer[44984], 'r');
    EXPECT_EQ(video.frameBuffer[45008], 'f');
    EXPECT_EQ(video.frameBuffer[55040], 'a');
}
