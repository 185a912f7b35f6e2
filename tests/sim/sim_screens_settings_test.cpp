// The settings file through the whole program: K and F during play, the
// file written at the exit and read by the next run, no file when nothing
// changed, and its two failures.

#include "sim_screens_support.h"

using SimScreensSettings = SimScreensTest;

namespace {
const std::string keySetZeroSilent("\0\0\0\0\0\0\0\0\0\0", 10);
}

TEST_F(SimScreensSettings, PlayKeysAreSavedAtTheExitAndReadBack) {
    const std::string dir = freshRunDir();
    const SimResult r = runSim(screensScript("screens_settings_keys"), simArgs(), dir);
    EXPECT_EQ(r.status, 0);
    // K: key set 3 to 0; F three times: sound off, on, off.
    EXPECT_EQ(stateNumber(readFile("after_k_f.json"), "keySet"), 0);
    EXPECT_EQ(stateNumber(readFile("after_k_f.json"), "soundOn"), 0);
    EXPECT_EQ(stateNumber(readFile("after_f_f.json"), "soundOn"), 1);
    EXPECT_EQ(readFile(dir + "/PILEDROP.CFG"), keySetZeroSilent);

    const std::string state = "state.json";
    const SimResult again = runSim(screensScript("screens_exit"), simArgs({"--state", state}), dir);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out.find("Config not found"), std::string::npos);
    const std::string json = readFile(state);
    EXPECT_EQ(stateNumber(json, "soundOn"), 0);
    EXPECT_EQ(stateNumber(json, "keySet"), 0);
    EXPECT_EQ(stateNumber(json, "settingsDirty"), 0);
}

TEST_F(SimScreensSettings, NothingIsWrittenWhenNothingChanged) {
    const std::string dir = freshRunDir();
    EXPECT_EQ(runSim(screensScript("screens_exit"), simArgs(), dir).status, 0);
    EXPECT_TRUE(filesIn(dir).empty());

    // A key set out of range is used as 3, but the file keeps its bytes.
    const std::string odd("\2\0\7\0\1\2\3\4\5\6", 10);
    writeFile(dir + "/PILEDROP.CFG", odd);
    const std::string state = "state.json";
    EXPECT_EQ(runSim(screensScript("screens_exit"), simArgs({"--state", state}), dir).status, 0);
    EXPECT_EQ(stateNumber(readFile(state), "keySet"), 3);
    EXPECT_EQ(readFile(dir + "/PILEDROP.CFG"), odd);
}

// Anywhere but the name entry and the question after error 2, a quit
// request leaves as EXIT TO DOS does: the changed setting is saved.
TEST_F(SimScreensSettings, QuitInTheMenuLeavesAsTheExitDoes) {
    const std::string dir = freshRunDir();
    std::string script = screensScript("screens_settings_keys");
    script = script.substr(0, script.find("key Down x4")) + "quit\n";
    EXPECT_EQ(runSim(script, simArgs(), dir).status, 0);
    EXPECT_EQ(readFile(dir + "/PILEDROP.CFG"), keySetZeroSilent);
}

// A sound flag of 2 plays nothing; F makes it 0, then 1, then 0; the
// reserved bytes go back to the file as they came.
TEST_F(SimScreensSettings, OddSoundFlagAndReservedBytes) {
    const std::string dir = freshRunDir();
    writeFile(dir + "/PILEDROP.CFG", std::string("\2\0\2\0\xa1\xb2\xc3\xd4\xe5\xf6", 10));
    const SimResult r = runSim(screensScript("screens_settings_keys"), simArgs(), dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(stateNumber(readFile("after_k_f.json"), "soundOn"), 0);
    EXPECT_EQ(stateNumber(readFile("after_k_f.json"), "keySet"), 3);
    EXPECT_EQ(stateNumber(readFile("after_f_f.json"), "soundOn"), 1);
    EXPECT_EQ(readFile(dir + "/PILEDROP.CFG"), std::string("\0\0\3\0\xa1\xb2\xc3\xd4\xe5\xf6", 10));
}

// Errors 13 and 8: the message, status 1, and the old file kept whole.
TEST_F(SimScreensSettings, LoadAndSaveFailuresKeepTheOldFile) {
    const std::string old("\1\0\2\0\0\0\0\0\0\0", 10);
    struct Case {
        const char* option;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"--fail-read", "screens_exit", "\r\nError #13: Unable to load PILEDROP.CFG!\r\n"},
        {"--fail-write", "screens_settings_keys", "\r\nError #8: Unable to save PILEDROP.CFG!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string dir = freshRunDir();
        writeFile(dir + "/PILEDROP.CFG", old);
        const SimResult r = runSim(screensScript(c.script), simArgs({c.option, "PILEDROP.CFG"}), dir);
        EXPECT_EQ(r.status, 1);
        const std::string message = c.message;
        ASSERT_GE(r.out.size(), message.size());
        EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
        EXPECT_EQ(readFile(dir + "/PILEDROP.CFG"), old);
        for (const std::string& name : filesIn(dir))
            EXPECT_TRUE(name == "PILEDROP.CFG" || name.ends_with(".json")) << name;
    }
}
