// Game over, credits, the questions and the top ten.
#include <string>

#include "frontend/info_screens.h"
#include "graphics/text.h"
#include "screens_support.h"
#include "store/scoreboard.h"

namespace {
using InfoScreens = ScreensTest;

// Gives a copy of the scratch text up to its first "$". With no "$" the find gives npos, and
// substr then takes the whole text.
std::string scratchUpToEnd() {
    const std::string_view s = scratchText();
    return std::string(s.substr(0, s.find('$')));
}
}  // namespace

TEST(TopTenScores, LeadingZerosBecomeDots) {
    // Scores are filled out on the left to eight places, so 1000 gets four dots. Nine or ten
    // digits must come out whole, not cut to eight.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "........"},        {1000, "....1000"},       {7, ".......7"},
        {10203, "...10203"},    {12345678, "12345678"},   {100000000, "100000000"},
        {4294967295u, "4294967295"},
    };
    for (const auto& [value, shown] : cases) {
        formatTopTenScore(value);
        EXPECT_EQ(scratchUpToEnd(), shown) << value;
    }
}

TEST_F(InfoScreens, TopTenShowsNamesAndScoresSideBySide) {
    // The widest row there can be: 2 blanks, 28 cells of name and 10 digits fill all 40 columns.
    scoreboard.scoreTable[0] = 4294967295u;
    scoreboard.scoreTable[9] = 0;
    queueScanCodes({scan::space});
    showTopTen();
    const std::string first(DefaultNameTable.begin(), DefaultNameTable.begin() + 28);
    EXPECT_EQ(textRow(4), "  " + first + "4294967295");
    // Entry i stands on row 4 + 2 * i, its score from column 2 + 28 = 30, so the last entry is on
    // row 22.
    EXPECT_EQ(textRow(6, 30), ".....900");
    EXPECT_EQ(textRow(22, 30), "........");
    EXPECT_EQ(textRow(5), "");
    EXPECT_EQ(textRow(24), "");
}

// A damaged names file: no "$", no line ends, codes outside the font. The
// text is drawn from its own 330 bytes and nothing after them.
TEST_F(InfoScreens, DamagedNamesAreDrawnWithinTheTable) {
    // The other codes run from 126 to 255, past the glyphs the fixture paints, and so are never
    // "$" (36) or a line end (13).
    for (std::size_t i = 0; i < scoreboard.nameTable.size(); ++i)
        scoreboard.nameTable[i] = i % 3 == 0 ? 'A' : uint8_t(126 + i % 130);
    scoreboard.scoreTable.fill(0x42424242);  // 'B' bytes right after the names
    queueScanCodes({scan::space});
    showTopTen();
    EXPECT_EQ(std::count(video.frameBuffer.begin(), video.frameBuffer.end(), 'B'), 0);
    // Without this an empty screen would pass the check above.
    EXPECT_GT(std::count(video.frameBuffer.begin(), video.frameBuffer.end(), 'A'), 0);
}

TEST_F(InfoScreens, GameOverDrawsItsBannerOverThePlayScreen) {
    fillGlyphsWithCodes();
    video.frameBuffer.fill(7);
    queueScanCodes({scan::enter});
    showGameOver();
    const std::string banner = "***GAME OVER***";
    // 30760 is 96 * 320 + 40. Fifteen glyphs of 16 pixels cover columns 40 to 279, so the pixels
    // checked after the loop lie just outside the banner.
    for (std::size_t k = 0; k < banner.size(); ++k)
        EXPECT_EQ(video.frameBuffer[30760 + 16 * k], uint8_t(banner[k])) << k;
    EXPECT_EQ(video.frameBuffer[30760 - 1], 7);
    EXPECT_EQ(video.frameBuffer[30760 + 240], 7);
    EXPECT_EQ(keyboard.lastKey, scan::enter);
}

TEST_F(InfoScreens, QuestionsAskWithoutReadingAKey) {
    fillGlyphsWithCodes();
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "=Start new game"},
        {1, "=Exit to DOS"},
    };
    for (const auto& [kind, choices] : cases) {
        showConfirm(kind);  // returns at once: no key is waiting
        EXPECT_EQ(textRow(10, 2), "Are you sure? Your game will be lost!");
        // The icons stand over the two cells left of each "=".
        EXPECT_EQ(textRow(12, 4, 26), choices);
        EXPECT_EQ(textRow(12, 32), "=Cancel");
        EXPECT_EQ(video.frameBuffer[29456], '|');
        EXPECT_EQ(video.frameBuffer[29680], '}');
    }
}

TEST_F(InfoScreens, CreditsNameSixRolesFromColumnTwentyTwo) {
    queueScanCodes({scan::space});
    showCredits();
    const char* labels[] = {"   Code...............", "   Graphics...........",
                            "   Engine code........", "   Sound system.......",
                            "   Help system........", "   Fonts.............."};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textRow(4 + 2 * i, 0, 22), labels[i]);
        // Only the first cell of the name is looked at: it must not be blank.
        EXPECT_NE(textRow(4 + 2 * i, 22, 1), "");
        EXPECT_EQ(textRow(5 + 2 * i), "");
    }
}
