// The missile and the megabomb filling holes below them.
#include <ostream>
#include <string>
#include <vector>

#include "engine/bombs.h"
#include "engine/landing.h"
#include "engine_helpers.h"

struct BombCase {
    const char* name;
    std::vector<std::string> before;  // bottom rows; 'C' missile, 'D' megabomb
    std::vector<std::string> after;   // 'E' filler, '8' the bomb's flash
    uint32_t points;
};

void PrintTo(const BombCase& c, std::ostream* out) { *out << c.name; }

class BombWalks : public EngineTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombWalks, FillHolesBelowTheBomb)
{
    const BombCase& c = GetParam();
    setBottomRows(c.before);
    game.score = 1000;
    const uint64_t frames = elapsedFrames();
    detonateBomb();
    EXPECT_EQ(bottomRows(static_cast<int>(c.after.size())), c.after);
    EXPECT_EQ(game.score, 1000 + c.points);
    EXPECT_EQ(elapsedFrames() - frames, 7u);
    // The board is drawn after the bomb: its cell shows the first flash tile.
    const int top = 18 - static_cast<int>(c.before.size());
    for (int r = 0; r < static_cast<int>(c.after.size()); ++r)
        for (int column = 1; column <= 10; ++column)
            ASSERT_EQ(shownCode(top + r, column), charCell(c.after[r][column - 1]));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, BombWalks,
    ::testing::Values(
        BombCase{"MissileFillsOnlyTheTopmostHole",
                 {"....C.....", "....1.....", "..........", "....1.....", ".........."},
                 {"....8.....", "....1.....", "....E.....", "....1.....", ".........."},
                 70},
        BombCase{"MissileWithoutHoleFillsNothing",
                 {"..C.......", "..2.......", "..3......."},
                 {"..8.......", "..2.......", "..3......."},
                 70},
        BombCase{"MegabombFillsThreeColumnsBelowIt",
                 {"..1.D.1...", "...1......", "....1.....", ".....1...."},
                 {"..1.8.1...", "...1EE....", "...E1E....", "...EE1...."},
                 100},
        BombCase{"MegabombInColumnOneHasNoLeftWalk",
                 {"D.........", "..........", ".1........"},
                 {"8.........", "EE........", "E1........"},
                 100},
        BombCase{"MegabombInColumnTenHasNoRightWalk",
                 {".........D", "........1.", ".........."},
                 {".........8", "........1E", "........EE"},
                 100},
        BombCase{"MegabombInRowSeventeenFillsNothing", {"....D....."}, {"....8....."}, 100},
        BombCase{"MissileInRowSeventeenFillsNothing", {".........C"}, {".........8"}, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, BombInTheLastGapCompletesItsRowAndCostsSevenMoreRetraces)
{
    // The missile lands in the gap of its row, over the hole of the row below.
    setBottomRows({"1111C11111", "1111.11111"});
    game.dropBonus = 0;
    const uint64_t frames = elapsedFrames();
    detonateBomb();
    ASSERT_EQ(resolveLanding(), 0);
    EXPECT_EQ(elapsedFrames() - frames, 7u + 35u);
    // Its own cell and the filler complete both rows: a missile is earned.
    EXPECT_EQ(bottomRows(2), (std::vector<std::string>{"..........", ".........."}));
    EXPECT_EQ(game.lines, 2);
    EXPECT_EQ(game.bombAward, 1);
    EXPECT_EQ(game.score, 70u + 100u + 132u);
}
