// The questions and the help through the whole program, with a game in
// progress.

#include "sim_screens_support.h"

using SimScreensMenus = SimScreensTest;

namespace {

// Cells of landed or falling blocks in the well (codes 1 to 14).
int blockCells(const std::string& json) {
    int n = 0;
    for (int64_t cell : stateNumbers(json, "board")) n += cell >= 1 && cell <= 14;
    return n;
}

// Cells of blocks on the bottom row of the well.
int bottomRowBlocks(const std::string& json) {
    const std::vector<int64_t> board = stateNumbers(json, "board");
    int n = 0;
    for (int c = 1; c <= 10; ++c) n += board.at(12 * 17 + c) >= 1 && board.at(12 * 17 + c) <= 14;
    return n;
}

}  // namespace

TEST_F(SimScreensMenus, QuestionsKeepTheGameUnlessAnsweredWithY) {
    const std::string dir = freshRunDir();
    const SimResult r = runSim(screensScript("screens_questions"), simArgs(), dir);
    EXPECT_EQ(r.status, 0);
    const std::string suspended = readFile("suspended.json");
    EXPECT_EQ(stateNumber(suspended, "gameInProgress"), 1);
    EXPECT_EQ(blockCells(suspended), 8);  // one piece landed, one falling
    for (const char* name : {"new_game_n", "new_game_esc", "exit_n", "exit_esc"}) {
        SCOPED_TRACE(name);
        const std::string json = readFile(std::string(name) + ".json");
        EXPECT_EQ(stateNumber(json, "gameInProgress"), 1);
        EXPECT_EQ(stateNumbers(json, "board"), stateNumbers(suspended, "board"));
    }
    EXPECT_EQ(stateNumber(readFile("exit_esc.json"), "menuCursor"), 5);
    const std::string fresh = readFile("new_game_y.json");
    EXPECT_EQ(stateNumber(fresh, "gameInProgress"), 1);
    EXPECT_EQ(blockCells(fresh), 4);  // only the first piece of the new game
}

TEST_F(SimScreensMenus, HelpFromTheMenuAndFromPlay) {
    const std::string dir = freshRunDir();
    const std::string shot = "shot.png";
    const SimResult r = runSim(screensScript("screens_help"), simArgs({"--screenshot", shot}), dir);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(stateNumber(readFile("menu_after_help.json"), "gameInProgress"), 0);
    const std::string before = readFile("play_before_help.json");
    const std::string after = readFile("play_after_help.json");
    EXPECT_EQ(bottomRowBlocks(before), 0);
    // The Space taken by the closing fade dropped the piece as play resumed.
    EXPECT_EQ(stateNumber(after, "gameInProgress"), 1);
    EXPECT_GT(bottomRowBlocks(after), 0);
    EXPECT_EQ(blockCells(after), 8);
}
