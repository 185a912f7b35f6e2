// The spawn of a new piece, the random draw, the preview, and the status
// panel beside the well.
#include <cstring>
#include <string>

#include "engine/spawn.h"
#include "engine/status_panel.h"
#include "engine_helpers.h"
#include "pc/clock.h"
#include "pc/program_buffers.h"
#include "pc/random.h"
#include "sys/null/headless.h"

namespace {

// The type number the seven marks spell: colour 4 a one bit, 6 a zero bit.
int markedNumber()
{
    // Folded from the top mark down, so the top mark is the highest bit. Type 6 is 0000110:
    // colours 6, 6, 6, 6, 4, 4, 6 take the number through 0, 0, 0, 0, 1, 3 to 6.
    int number = 0;
    for (int i = 0; i < 7; ++i) {
        // Marks start 960 bytes apart, three pixel rows of 320; two of those rows are read for
        // each mark.
        const uint8_t top = video.frameBuffer[typeMarkOrigin + 960 * i];
        const uint8_t bottom = video.frameBuffer[typeMarkOrigin + 960 * i + 320];
        // Halves that differ, or any other colour, give -1, which no piece type equals, so a
        // half-drawn mark fails the comparison.
        if (top != bottom || (top != 4 && top != 6)) return -1;
        number = 2 * number + (top == 4 ? 1 : 0);
    }
    return number;
}

// The preview box as two rows of tile codes.
std::string previewShown()
{
    std::string shown;
    for (int r = 0; r < 2; ++r) {
        if (r == 1) shown += '/';
        // One pixel stands for each 10 x 10 tile, and 3200 bytes is ten pixel rows. Subtracting
        // the colour of tile 0 relies on tile colours running in step with the codes.
        for (int k = 0; k < 4; ++k)
            shown += cellChar(static_cast<CellCode>(
                video.frameBuffer[previewOrigin + 3200 * r + 10 * k] - tileColour(0)));
    }
    return shown;
}

// The first draw after seeding with the calendar second, by the generator's
// formula: bits 16-30 of seed x 22695477 + 1.
PieceType expectedDraw(uint32_t second)
{
    // Only the low 16 bits of the second count. Second 1 gives state 22695478, whose upper part is
    // 346; 346 % 7 + 1 makes type 4.
    const uint32_t state = (second & 0xFFFFu) * 22695477u + 1u;
    return static_cast<PieceType>(((state >> 16) & 0x7FFF) % 7 + 1);
}

}  // namespace

TEST_F(EngineTest, SpawnMakesTheNextPieceFallAndDrawsTheOneAfterIt)
{
    // The low 16 bits are 4614, which draws type 7, so the new next piece cannot be confused with
    // the 6 that starts to fall.
    headless::config.calendarStart = 987654;
    game.nextPiece = 6;
    // Stale bonus and rotation, so the 20 and 0 expected below must come from the spawn itself.
    game.dropBonus = 3;
    game.rotation = 2;
    ASSERT_EQ(spawnPiece(), 0);
    EXPECT_EQ(game.currentPiece, 6);
    EXPECT_EQ(game.piecePos, 5);
    // 3350 is 320 x 10 + 150: pixel row 10, x 150, the screen place of board position 5.
    EXPECT_EQ(game.pieceScreenOffset, 3350);
    EXPECT_EQ(game.rotation, 0);
    EXPECT_EQ(game.dropBonus, 20);
    EXPECT_EQ(game.nextPiece, expectedDraw(987654));
    EXPECT_EQ(markedNumber(), game.nextPiece);
    // The falling piece itself is not drawn by the spawn.
    EXPECT_EQ(boards.board[boardIndex(0, 5)], cellEmpty);
}

TEST_F(EngineTest, BlockedSpawnLeavesNextPieceAwardAndPreview)
{
    game.nextPiece = 3;
    drawPreview();
    game.bombAward = 1;
    // Row 2 lies below the two rows the piece covers: a spawn is blocked when the piece has no
    // room to fall, even if its own cells are free.
    boards.board[boardIndex(2, 5)] = 1;  // under the foot of piece 3
    const auto screen = video.frameBuffer;
    const uint32_t generator = randomGenerator.state;
    EXPECT_EQ(spawnPiece(), 1);
    // The current piece is already taken over when the spawn fails; the draw, the award and the
    // preview come after that test.
    EXPECT_EQ(game.currentPiece, 3);
    EXPECT_EQ(game.nextPiece, 3);
    EXPECT_EQ(game.bombAward, 1);
    EXPECT_EQ(randomGenerator.state, generator);
    EXPECT_TRUE(video.frameBuffer == screen);
}

TEST_F(EngineTest, EarnedBombReplacesTheDrawAfterItIsMade)
{
    headless::config.calendarStart = 4242;
    struct Case {
        uint16_t award;
        PieceType next;
        const char* preview;
        int marks;
    };
    for (const Case& c : {Case{1, pieceMissile, "C.../....", 8}, Case{2, pieceMegabomb, "D.../....", 9}}) {
        game.nextPiece = 7;
        game.bombAward = c.award;
        // Cleared in each pass, so a nonzero state afterwards can only come from this spawn's
        // draw, even though the bomb overrides its result.
        randomGenerator.state = 0;
        ASSERT_EQ(spawnPiece(), 0);
        EXPECT_EQ(game.nextPiece, c.next);
        EXPECT_EQ(game.bombAward, 0);
        EXPECT_NE(randomGenerator.state, 0u) << "the draw is made in every case";
        EXPECT_EQ(previewShown(), c.preview);
        EXPECT_EQ(markedNumber(), c.marks);
        boards = BoardState{emptyBoard(), emptyBoard()};
    }
}

TEST_F(EngineTest, PreviewShowsTheShapeAndItsNumber)
{
    // The box is not cleared between shapes, so each drawing must also blank what the last one
    // left: the 7's empty lower row follows the 6's "66..".
    const std::pair<PieceType, const char*> shapes[] = {
        {1, "11../11.."}, {2, ".2../222."}, {3, "3.../333."}, {4, "444./4..."},
        {5, "55../.55."}, {6, ".66./66.."}, {7, "7777/...."}};
    for (auto [type, picture] : shapes) {
        game.nextPiece = type;
        drawPreview();
        EXPECT_EQ(previewShown(), picture) << type;
        EXPECT_EQ(markedNumber(), type);
    }
}

TEST_F(EngineTest, DrawsInOneCalendarSecondGiveOneType)
{
    // The last second exceeds 16 bits and must draw the same type as second 17.
    for (uint32_t second : {0u, 1u, 59999u, 65536u + 17u}) {
        headless::resetClock();
        headless::config.calendarStart = second;
        const PieceType first = randomPieceType();
        EXPECT_EQ(first, expectedDraw(second)) << second;
        // A generator that merely advanced could give another type here; seeding again from the
        // unchanged second repeats the first.
        EXPECT_EQ(randomPieceType(), first);
    }
}

class PanelTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        allocateBuffersForTest();
        // Every glyph painted with its own code, so the screen reads as text.
        for (uint16_t code = 0; code < 126; ++code) std::memset(buffers.fontBuffer + 64 * code, code, 64);
    }
    static std::string textAt(uint16_t column, uint16_t row, uint16_t count)
    {
        std::string s;
        // A text row is eight pixel rows, 2560 bytes, and a column eight pixels. The first pixel
        // of a cell holds the character code, so padding reads as real spaces only if it was
        // drawn.
        for (uint16_t c = column; c < column + count; ++c) s += char(video.frameBuffer[2560 * row + 8 * c]);
        return s;
    }
};

TEST_F(PanelTest, FieldsAreRightAlignedInTheirCells)
{
    game.score = 479;
    game.lines = 4;
    game.level = 12;
    game.bestScore = 123456;
    drawStatusPanel();
    EXPECT_EQ(textAt(3, 3, 8), "     479");
    EXPECT_EQ(textAt(8, 7, 3), "  4");
    EXPECT_EQ(textAt(8, 11, 3), " 12");
    EXPECT_EQ(textAt(3, 15, 8), "  123456");
    // Wider numbers grow to the right.
    game.score = 4000000000u;
    game.lines = 1234;
    drawStatusPanel();
    EXPECT_EQ(textAt(3, 3, 10), "4000000000");
    EXPECT_EQ(textAt(8, 7, 4), "1234");
}

TEST_F(PanelTest, BestScoreFollowsOnlyAHigherScore)
{
    game.bestScore = 500;
    game.score = 500;
    drawStatusPanel();
    EXPECT_EQ(game.bestScore, 500u);
    game.score = 501;
    drawStatusPanel();
    EXPECT_EQ(game.bestScore, 501u);
    EXPECT_EQ(textAt(3, 15, 8), "     501");
}

TEST_F(EngineTest, KeySetMarkerLightsTheRowOfTheSet)
{
    // A background that is neither 4 nor 0, so unlit marks must be written as well, and untouched
    // pixels can be told apart.
    video.frameBuffer.fill(0x55);
    // Lit row per set; 3 (and anything past it) lights none.
    for (auto [set, lit] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, -1}, {7, -1}}) {
        game.keySet = static_cast<uint16_t>(set);
        drawKeySetMarker();
        for (int g = 0; g < 3; ++g)
            for (int m = 0; m < 3; ++m)
                for (int half = 0; half < 2; ++half) {
                    // Each mark is one pixel wide and two high: the groups fill rows 114-115,
                    // 117-118 and 120-121, at x 234 to 236.
                    const int x = 234 + m, y = 114 + 3 * g + half;
                    ASSERT_EQ(video.frameBuffer[320 * y + x], g == lit ? 4 : 0)
                        << "set " << set << " mark " << g << "," << m;
                }
        // The blank pixel rows between the mark rows are not written.
        EXPECT_EQ(video.frameBuffer[320 * 116 + 234], 0x55);
    }
}
