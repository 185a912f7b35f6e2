// The top ten through the whole program: a game that reaches it, the name
// typed, both files byte for byte, the next run reading them back, and the
// failures of loading and saving them.
#include <algorithm>

#include "sim_screens_support.h"

using SimScreensScores = SimScreensTest;

namespace {

std::string namesAfterEntry() {
    const std::string old = lowNames();
    // Places 5 to 10 move down one; the old tenth line lands in the spill
    // slot, its first byte replaced by the "$".
    return old.substr(0, 120) + nameLineBytes("Tess Tester") + old.substr(120, 150) + "$" +
           old.substr(271, 29);
}

}  // namespace

TEST_F(SimScreensScores, AGameReachesTheTopTenAndTheNextRunReadsItBack) {
    const std::string dir = withLowScores(freshRunDir());
    const std::string state = "state.json";
    const SimResult game = runSim(screensScript("screens_top_ten"), simArgs({"--state", state}), dir);
    ASSERT_EQ(game.status, 3) << game.out;
    const std::string json = readFile(state);
    EXPECT_EQ(stateNumber(json, "gameInProgress"), 0);
    EXPECT_EQ(stateNumber(json, "score"), 0);
    EXPECT_EQ(stateBytes(json, "nameEntry"), nameLineBytes("Tess Tester"));
    EXPECT_EQ(readFile(dir + "/PILEDROP.HI1"), namesAfterEntry());
    EXPECT_EQ(readFile(dir + "/PILEDROP.HI2"),
              scoreFileBytes({40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"PILEDROP.HI1", "PILEDROP.HI2"}));

    const SimResult again = runSim(screensScript("screens_show_top_ten"), simArgs({"--state", state}), dir);
    EXPECT_EQ(again.status, 3);
    EXPECT_EQ(again.out.find("Scoreboard not found"), std::string::npos);
    const std::string back = readFile(state);
    EXPECT_EQ(stateBytes(back, "nameTable"), namesAfterEntry());
    EXPECT_EQ(stateNumbers(back, "scoreTable"),
              (std::vector<int64_t>{40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 0}));
}

// One of the two files alone: both tables come from the defaults.
TEST_F(SimScreensScores, EitherFileMissingGivesBothDefaults) {
    for (const char* kept : {"PILEDROP.HI1", "PILEDROP.HI2"}) {
        SCOPED_TRACE(kept);
        const std::string dir = withLowScores(freshRunDir());
        std::filesystem::remove(dir + "/" + (std::string(kept) == "PILEDROP.HI1" ? "PILEDROP.HI2"
                                                                                : "PILEDROP.HI1"));
        const std::string state = "state.json";
        const SimResult r = runSim(screensScript("screens_show_top_ten"), simArgs({"--state", state}), dir);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.out.find("Scoreboard not found, creating new..."), std::string::npos);
        const std::string json = readFile(state);
        EXPECT_EQ(stateNumbers(json, "scoreTable"),
                  (std::vector<int64_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 50}));
        const std::string names = stateBytes(json, "nameTable");
        EXPECT_EQ(names.find("Low Scorer"), std::string::npos);
        EXPECT_EQ(names[300], '$');
    }
}

// Errors 9 to 12: the message, status 1, and the files as they were (a
// failed names file leaves both; a failed scores file comes after a names
// file that was written whole).
TEST_F(SimScreensScores, LoadAndSaveFailuresEndTheProgramAndKeepTheFiles) {
    struct Case {
        const char* option;
        const char* file;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"--fail-read", "PILEDROP.HI1", "screens_show_top_ten", "\r\nError #11: Unable to load PILEDROP.HI1!\r\n"},
        {"--fail-read", "PILEDROP.HI2", "screens_show_top_ten", "\r\nError #12: Unable to load PILEDROP.HI2!\r\n"},
        {"--fail-write", "PILEDROP.HI1", "screens_top_ten", "\r\nError #9: Unable to save PILEDROP.HI1!\r\n"},
        {"--fail-write", "PILEDROP.HI2", "screens_top_ten", "\r\nError #10: Unable to save PILEDROP.HI2!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string dir = withLowScores(freshRunDir());
        const SimResult r = runSim(screensScript(c.script), simArgs({c.option, c.file}), dir);
        EXPECT_EQ(r.status, 1);
        const std::string message = c.message;
        ASSERT_GE(r.out.size(), message.size());
        EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
        const bool namesWritten =
            std::string(c.option) == "--fail-write" && std::string(c.file) == "PILEDROP.HI2";
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI1"), namesWritten ? namesAfterEntry() : lowNames());
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI2"), scoreFileBytes(lowScores));
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"PILEDROP.HI1", "PILEDROP.HI2"}));
    }
}
