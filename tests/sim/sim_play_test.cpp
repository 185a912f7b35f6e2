// Whole games through the simulator: the scripts in tests/sim/play_*.script
// run the real program over the real data files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cctype>
#include <string>
#include <vector>

#include "sim_runner.h"

namespace {

using Cells = std::array<int, 228>;

struct State {
    std::string json;
    // Searches the text anew at each use and takes the first match. A missing field is reported as
    // a failure and read as -1, so the remaining checks still run.
    long long operator[](const std::string& name) const
    {
        const std::string key = "\"" + name + "\": ";
        const auto at = json.find(key);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no field " << name;
            return -1;
        }
        return std::stoll(json.substr(at + key.size()));
    }
    // Collects the numbers between the "board" key and the bracket that closes the outer list, row
    // after row, 12 to a row. Without a board the test fails and the cells come back all zero.
    Cells board() const
    {
        Cells cells{};
        const auto start = json.find("\"board\"");
        // Relies on the file's layout: a row's closing bracket, a new line, two spaces and the
        // outer bracket. Indenting the file otherwise would lose the end.
        const auto end = json.find("]\n  ]", start);
        if (start == std::string::npos || end == std::string::npos) {
            ADD_FAILURE() << "no board";
            return cells;
        }
        size_t i = 0;
        for (size_t p = start; p < end && i < cells.size();) {
            // The cast is needed because isdigit is undefined for negative char values.
            if (std::isdigit(static_cast<unsigned char>(json[p]))) {
                size_t used = 0;
                // Reads the whole number, so 12 fills one cell and not two; used then moves p past
                // both digits.
                cells[i++] = std::stoi(json.substr(p), &used);
                p += used;
            } else {
                ++p;
            }
        }
        EXPECT_EQ(i, cells.size());
        return cells;
    }
};

// Cells of the well holding anything, the walls left out.
int filledCells(const Cells& cells)
{
    int count = 0;
    // Counts rows 0 to 17 only; the 228 cells make 19 rows, and the last is not part of the count.
    for (int row = 0; row < 18; ++row)
        for (int column = 1; column <= 10; ++column) count += cells[12 * row + column] != 0;
    return count;
}

class PlayScript : public ::testing::Test {
protected:
    // The scripts name their state files relative to where the simulator
    // starts: the run folder.
    void SetUp() override
    {
        // The working folder belongs to the whole process, so the old one is kept here to be
        // restored for the next test.
        oldDir = std::filesystem::current_path();
        runDir = makeTempDir();
        std::filesystem::current_path(runDir);
    }
    void TearDown() override
    {
        // Leaves the run folder before it is removed; some systems refuse to delete the current
        // one.
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(runDir);
    }
    // Runs tests/sim/NAME.script; it ends as every script does, status 3.
    void run(const std::string& name)
    {
        const SimResult result = runSim(readFile(scriptsDir() + "/" + name + ".script"), {}, runDir);
        // A failed ASSERT returns from this helper only; the test that called it goes on to read
        // its states.
        ASSERT_EQ(result.status, 3) << result.err;
    }
    State state(const std::string& name) const
    {
        const std::string path = runDir + "/" + name + ".json";
        EXPECT_TRUE(fileExists(path)) << name;
        return State{readFile(path)};
    }
    std::filesystem::path oldDir;
    std::string runDir;
};

}  // namespace

TEST_F(PlayScript, TitleMenuNewGameAndAHardDrop)
{
    run("play_hard_drop");
    const State menu = state("menu");
    EXPECT_EQ(menu["gameInProgress"], 0);
    EXPECT_EQ(menu["menuCursor"], 1);

    const State spawned = state("spawned");
    EXPECT_EQ(spawned["gameInProgress"], 1);
    EXPECT_EQ(spawned["score"], 0);
    EXPECT_EQ(spawned["level"], 1);
    EXPECT_EQ(spawned["bestScore"], 1000);  // the default top score
    EXPECT_GE(spawned["currentPiece"], 1);
    EXPECT_LE(spawned["currentPiece"], 7);
    EXPECT_EQ(filledCells(spawned.board()), 4);

    // The first piece lies at the bottom, the second has come in at the top.
    const State dropped = state("dropped");
    const Cells cells = dropped.board();
    EXPECT_EQ(filledCells(cells), 8);
    int bottom = 0;
    // Row 17 is the lowest one counted, so its inner cells are 205 to 214. One cell of the first
    // piece's code is enough, as the piece's shape is not known here.
    for (int column = 1; column <= 10; ++column) bottom += cells[12 * 17 + column] == spawned["currentPiece"];
    EXPECT_GE(bottom, 1);
    EXPECT_EQ(dropped["currentPiece"], spawned["nextPiece"]);
    EXPECT_EQ(dropped["dropBonus"], 20);
    EXPECT_EQ(dropped["score"], 0);
}

TEST_F(PlayScript, EscAndContinueGiveTheSameGameAndAGravityStepAtOnce)
{
    run("play_esc_continue");
    const State before = state("before");
    const State menu = state("menu");
    const State after = state("after");
    EXPECT_EQ(menu["gameInProgress"], 1);
    EXPECT_EQ(menu.board(), before.board());
    EXPECT_EQ(menu["piecePos"], before["piecePos"]);
    EXPECT_EQ(after["currentPiece"], before["currentPiece"]);
    EXPECT_EQ(after["rotation"], before["rotation"]);
    EXPECT_EQ(after["nextPiece"], before["nextPiece"]);
    // One row down at once after the fades, the rest of the board unchanged.
    EXPECT_EQ(after["piecePos"], before["piecePos"] + 12);
    EXPECT_EQ(after["dropBonus"], before["dropBonus"] - 1);
    // The timer was started again after the menu, and fewer than 23 ticks have passed since, so no
    // second step is due yet.
    EXPECT_GT(after["fallTimerStart"], menu["ticks"]);
    EXPECT_LT(after["ticks"] - after["fallTimerStart"], 23);
    Cells expected = before.board();
    const Cells now = after.board();
    const int piece = static_cast<int>(before["currentPiece"]);
    // Clears the piece everywhere first, then sets it one row lower from the untouched board.
    // Doing both in one pass could wipe cells just set: a piece on cells 17 and 29 moves to 29 and
    // 41.
    for (int& cell : expected)
        if (cell == piece) cell = 0;
    for (int i = 0; i + 12 < 228; ++i)
        if (before.board()[i] == piece) expected[i + 12] = piece;
    EXPECT_EQ(now, expected);
}

TEST_F(PlayScript, LevelOneGravityIsOneRowEvery23Ticks)
{
    run("play_gravity");
    int rows = 0;
    for (int i = 0; i + 1 < 15; ++i) {
        // Sample names have two digits, so g09 is followed by g10.
        const State a = state("g" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        const State b = state("g" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1));
        const long long stepped = (b["piecePos"] - a["piecePos"]) / 12;
        // The timer's start advances by exactly 23 for each row, so two rows between samples mean
        // 46 and no lateness adds up.
        EXPECT_EQ(b["fallTimerStart"] - a["fallTimerStart"], 23 * stepped) << "sample " << i;
        EXPECT_EQ(a["dropBonus"] - b["dropBonus"], stepped);
        EXPECT_LT(b["ticks"] - b["fallTimerStart"], 23);
        rows += static_cast<int>(stepped);
    }
    // Without this a piece that never moved would pass, since every difference above would be 0.
    EXPECT_GE(rows, 12);
}

TEST_F(PlayScript, KeySetSoundAndLevelKeys)
{
    run("play_keys");
    const State k0 = state("k0");
    const State k1 = state("k1");
    const State k2 = state("k2");
    EXPECT_EQ(k0["keySet"], 3);
    EXPECT_EQ(k0["soundOn"], 1);
    EXPECT_EQ(k0["settingsDirty"], 0);
    EXPECT_EQ(k1["keySet"], 0);
    EXPECT_EQ(k1["soundOn"], 0);
    EXPECT_EQ(k1["level"], 2);
    EXPECT_EQ(k1["settingsDirty"], 1);
    // Key set and sound are back at their k0 values, so both are seen to change in both
    // directions, while the level has gone on rising.
    EXPECT_EQ(k2["keySet"], 3);
    EXPECT_EQ(k2["soundOn"], 1);
    EXPECT_EQ(k2["level"], 4);
}

TEST_F(PlayScript, HardDropsToGameOverAndBackToTheMenu)
{
    run("play_game_over");
    const State over = state("over");
    EXPECT_EQ(over["gameInProgress"], 0);
    EXPECT_EQ(over["score"], 0);
    const Cells cells = over.board();
    int top = 0;
    // A column counts once if row 0 or row 1 is filled, that is cells 1 to 10 or 13 to 22.
    for (int column = 1; column <= 10; ++column) top += cells[column] != 0 || cells[12 + column] != 0;
    EXPECT_GE(top, 1) << "the stack reached the top of the well";
}
