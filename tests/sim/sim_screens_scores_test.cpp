// The top ten through the whole program: a game that reaches it, the name
// typed, both files byte for byte, the next run reading them back, and the
// failures of loading and saving them.
#include <algorithm>

#include "sim_screens_support.h"

using SimScreensScores = SimScreensTest;

namespace {

std::string namesAfterEntry(const std::string& name = "Tess Tester") {
    const std::string old = lowNames();
    // Places 5 to 10 move down one; the old tenth line lands in the spill
    // slot, its first byte replaced by the "$".
    return old.substr(0, 120) + nameLineBytes(name) + old.substr(120, 150) + "$" +
           old.substr(271, 29);
}

// The game of screens_top_ten.script up to its name entry.
std::string scriptToTheNameEntry() {
    const std::string script = screensScript("screens_top_ten");
    return script.substr(0, script.find("# the name entry"));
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

// Errors 9 to 12: the message, status 1, and both files as they were (the
// two are written whole before either replaces its old file).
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
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI1"), lowNames());
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI2"), scoreFileBytes(lowScores));
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"PILEDROP.HI1", "PILEDROP.HI2"}));
    }
}

// A quit request while the name is typed (the window closed, a signal; here
// the script's "quit"): the entry ends with what was typed, keys still
// waiting included, even fewer than two characters, and the score is saved
// before the normal way out.
TEST_F(SimScreensScores, QuitDuringTheNameEntrySavesTheScore) {
    struct Case {
        const char* lines;
        const char* stored;
    };
    const Case cases[] = {
        {"type Al\nidle\n", "Al"},  // read by the entry
        {"type Bo\n", "Bo"},         // still waiting in the keyboard buffer
        {"type C\nidle\n", "C"},
        {"", ""},
        {"type Dee\nkey Enter\nkey Esc\n", "Dee"},  // Enter waiting: accepted as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string dir = withLowScores(freshRunDir());
        const SimResult r = runSim(scriptToTheNameEntry() + c.lines + "quit\n", simArgs(), dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI1"), namesAfterEntry(c.stored));
        EXPECT_EQ(readFile(dir + "/PILEDROP.HI2"), scoreFileBytes({40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// Two copies of the game in one folder: B loads the scores and is held in
// its name entry while A plays, enters "Alpha" and saves; then B enters
// "Beta". Both entries are kept, in the order of their scores.
TEST_F(SimScreensScores, TwoCopiesInOneFolderKeepBothEntries) {
    const std::string dir = withLowScores(freshRunDir());
    const std::string ready = dir_ + "/b_in_entry.json";
    SimProcess copyB(simArgs(), dir);
    copyB.send(scriptToTheNameEntry() + "state " + ready + "\n");
    ASSERT_TRUE(waitForFile(ready));

    const std::string typed = scriptToTheNameEntry() + "type Alpha\nkey Enter\nidle\nkey Enter\nidle\n";
    EXPECT_EQ(runSim(typed, simArgs(), dir).status, 3);
    copyB.send("type Beta\nkey Enter\nidle\nstate " + dir_ + "/b_top_ten.json\nkey Enter\nidle\n");
    EXPECT_EQ(copyB.finish().status, 3);

    // Both scored 0: Beta, saved last, ranks above Alpha as a tie does.
    const std::string old = lowNames();
    const std::string both = old.substr(0, 120) + nameLineBytes("Beta") + nameLineBytes("Alpha") +
                             old.substr(120, 120) + "$" + old.substr(241, 29);
    EXPECT_EQ(readFile(dir + "/PILEDROP.HI1"), both);
    EXPECT_EQ(readFile(dir + "/PILEDROP.HI2"), scoreFileBytes({40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stateBytes(readFile(dir_ + "/b_top_ten.json"), "nameTable"), both);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"PILEDROP.HI1", "PILEDROP.HI2"}));
}
