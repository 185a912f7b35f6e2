// A landing: game over, the scores of full rows, lines and level, the bomb
// earned, the flash, the closing of the gaps, and its 35 retraces.
#include <ostream>
#include <string>
#include <vector>

#include "engine/landing.h"
#include "engine_helpers.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "sys/null/headless.h"

namespace {

const std::string fullRow = "1234567123";

std::vector<std::string> fullRows(int count, const std::string& above)
{
    std::vector<std::string> rows{above};
    for (int i = 0; i < count; ++i) rows.push_back(fullRow);
    return rows;
}

}  // namespace

struct ScoreCase {
    const char* name;
    int rows;
    uint16_t level;
    uint16_t lines;
    uint16_t dropBonus;
    uint32_t scoreBefore;
    uint32_t gained;  // modulo 2^32
    uint16_t levelAfter;
    uint16_t bombAward;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class LandingScores : public EngineTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LandingScores, RowsScoreAtTheLevelAfterTheLevelTest)
{
    const ScoreCase& c = GetParam();
    setBottomRows(fullRows(c.rows, "1........."));
    game.level = c.level;
    game.lines = c.lines;
    game.dropBonus = c.dropBonus;
    game.score = c.scoreBefore;
    game.bombAward = 2;  // whatever an earlier landing left is replaced

    ASSERT_EQ(resolveLanding(), 0);

    EXPECT_EQ(game.score, static_cast<uint32_t>(c.scoreBefore + c.gained));
    EXPECT_EQ(game.lines, c.lines + c.rows);
    EXPECT_EQ(game.level, c.levelAfter);
    EXPECT_EQ(game.bombAward, c.bombAward);
    // The partial row above the full ones has dropped to the bottom.
    EXPECT_EQ(bottomRows(2), (std::vector<std::string>{"..........", "1........."}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LandingScores,
    ::testing::Values(
        ScoreCase{"NoRow", 0, 1, 0, 20, 0, 0, 1, 0},
        ScoreCase{"OneRow", 1, 1, 0, 20, 0, 50 + 20 + 66, 1, 0},
        ScoreCase{"TwoRowsEarnAMissile", 2, 3, 0, 10, 0, 100 + 10 + 132 * 3, 3, 1},
        ScoreCase{"ThreeRows", 3, 1, 0, 0, 0, 150 + 198, 1, 1},
        ScoreCase{"FourRowsEarnAMegabomb", 4, 1, 0, 15, 0, 479, 1, 2},
        ScoreCase{"TenthLineScoresAtTheNewLevel", 1, 1, 9, 5, 0, 50 + 5 + 132, 2, 0},
        ScoreCase{"NoLevelGainedWithoutRows", 0, 2, 20, 20, 0, 0, 3, 0},
        ScoreCase{"LastThresholdGivesLevel26", 1, 25, 999, 0, 0, 50 + 66 * 26, 26, 0},
        ScoreCase{"NoLevelsFromLinesPast25", 1, 26, 5000, 0, 0, 50 + 66 * 26, 26, 0},
        // 4 x 66 x 1000 = 264000 does not fit in 16 bits.
        ScoreCase{"HighLevelProductDoesNotWrap", 4, 1000, 0, 0, 0, 200 + 264000, 1000, 2},
        ScoreCase{"ScoreWrapsModulo2To32", 1, 1, 0, 20, 0xFFFFFFF0u, 136, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ThirteenRowsOweALevelThatTheNextLandingGrants)
{
    setBottomRows(fullRows(13, ".........."));
    game.level = 1;
    game.lines = 8;
    game.dropBonus = 0;
    ASSERT_EQ(resolveLanding(), 0);
    EXPECT_EQ(game.lines, 21);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.score, 650u + 66u * 13u * 2u);
    EXPECT_EQ(game.bombAward, 2);
    ASSERT_EQ(resolveLanding(), 0);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.score, 650u + 66u * 13u * 2u);
}

TEST_F(EngineTest, BlockInTheFirstEightColumnsOfRowZeroEndsTheGameAtOnce)
{
    for (int column = 1; column <= 8; ++column) {
        boards = BoardState{emptyBoard(), emptyBoard()};
        setBottomRows({fullRow});
        boards.board[boardIndex(0, column)] = cellFlash;  // a bomb's cell counts too
        const Board before = boards.board;
        const uint64_t frames = elapsedFrames();
        EXPECT_EQ(resolveLanding(), 1) << column;
        EXPECT_EQ(boards.board, before);
        EXPECT_EQ(game.score, 0u);
        EXPECT_EQ(elapsedFrames(), frames);
    }
}

TEST_F(EngineTest, RowZeroColumnsNineAndTenAreNotLookedAtAndVanish)
{
    boards.board[boardIndex(0, 9)] = 4;
    boards.board[boardIndex(0, 10)] = 4;
    boards.board[boardIndex(1, 10)] = 4;
    ASSERT_EQ(resolveLanding(), 0);
    for (int column = 1; column <= 10; ++column)
        EXPECT_EQ(boards.board[boardIndex(0, column)], cellEmpty);
    EXPECT_EQ(boards.board[boardIndex(1, 10)], 4);
}

TEST_F(EngineTest, KeptRowsDropByTheFullRowsBelowThem)
{
    setBottomRows({"...5......", fullRow, "..3.......", fullRow});
    ASSERT_EQ(resolveLanding(), 0);
    EXPECT_EQ(bottomRows(4), (std::vector<std::string>{"..........", "..........", "...5......",
                                                       "..3......."}));
}

TEST_F(EngineTest, LandingFlashesFullRowsThenClosesUpInItsThirtyFiveRetraces)
{
    // A bomb's cell (8) in a row that is not full flashes away with the rows.
    setBottomRows({"...5......", "8.........", fullRow});
    game.dropBonus = 0;
    speaker.log.clear();
    // What the player sees at every moment: a cell of the full row, the
    // bomb's cell, and the cell the kept block falls into.
    std::vector<std::vector<int>> seen;
    headless::setDriver({[&](uint64_t, bool) {
                             std::vector<int> now{shownCode(17, 1), shownCode(16, 1), shownCode(16, 4)};
                             if (seen.empty() || seen.back() != now) seen.push_back(now);
                         },
                         {}});
    const uint64_t frames = elapsedFrames();
    const uint64_t start = headless::now();

    ASSERT_EQ(resolveLanding(), 0);

    EXPECT_EQ(elapsedFrames() - frames, 35u);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{
                        {-1, -1, -1},  // nothing drawn yet
                        {8, 8, 0},
                        {9, 9, 0},
                        {10, 10, 0},
                        {0, 0, 0},  // the full row and the bomb's cell empty
                        {0, 0, 5},  // compacted: the kept row dropped by one
                    }));
    // The lines sound comes before the first retrace of the flash.
    ASSERT_FALSE(speaker.log.empty());
    EXPECT_LT(speaker.log.front().timeNs - start, 14'000'000u);
    EXPECT_EQ(game.score, 50u + 66u);
}

TEST_F(EngineTest, KeysPressedDuringALandingAreDiscarded)
{
    queueScanCodes({scan::left, scan::space, scan::k});
    ASSERT_EQ(resolveLanding(), 0);
    EXPECT_FALSE(keyReady());
    EXPECT_EQ(keyboard.lastKey, scan::k);
    EXPECT_EQ(game.keySet, 3);
}
