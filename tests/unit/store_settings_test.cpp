// The settings file: loading, the key-set range, saving with the reserved
// bytes, and its two failures.
#include <filesystem>
#include <string>

#include "engine/game_state.h"
#include "pc/files.h"
#include "screens_support.h"
#include "store/settings.h"

namespace {
using SettingsFile = ScreensTest;
}

// Status 1 tells the caller that there is no file; sound is then on and the key set is 3.
TEST_F(SettingsFile, MissingFileIsNotFound) {
    EXPECT_EQ(loadSettings(), 1);
    EXPECT_EQ(game.soundOn, 1);
    EXPECT_EQ(game.keySet, 3);
}

TEST_F(SettingsFile, LoadsWhatTheFileHolds) {
    struct Case {
        std::string bytes;
        uint16_t soundOn;
        uint16_t keySet;
    };
    // Two 16-bit values, low byte first: sound, then key set. The fifth case has the key-set bytes
    // 0 and 1, which make 256, so the high byte counts too and the default 3 is taken. Bytes past
    // the tenth are ignored.
    const Case cases[] = {
        {std::string("\0\0\1\0\0\0\0\0\0\0", 10), 0, 1},
        {std::string("\1\0", 2), 1, 0},               // the rest stays zero
        {std::string("\2\0\2\0", 4), 2, 2},           // any value but 1 is silent
        {std::string("\1\0\7\0\0\0\0\0\0\0", 10), 1, 3},  // out of range: the default
        {std::string("\1\0\0\1\0\0\0\0\0\0", 10), 1, 3},
        {std::string("\0\0\2\0\0\0\0\0\0\0\5\5", 12), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        // A short file fills only its own bytes, so without this the two-byte case would keep the
        // key set of the case before.
        settings = SettingsState{};
        writeFile("PILEDROP.CFG", c.bytes);
        EXPECT_EQ(loadSettings(), 0);
        EXPECT_EQ(game.soundOn, c.soundOn);
        EXPECT_EQ(game.keySet, c.keySet);
    }
}

TEST_F(SettingsFile, SavesTheValuesAndKeepsTheReservedBytes) {
    EXPECT_EQ(loadSettings(), 1);
    game.keySet = 1;
    game.soundOn = 0;
    saveSettings();
    EXPECT_EQ(readFile("PILEDROP.CFG"), std::string("\0\0\1\0\0\0\0\0\0\0", 10));

    // Bytes 4 to 9 have no meaning to the test but must come back unchanged; only the sound byte
    // may differ after the save.
    writeFile("PILEDROP.CFG", std::string("\1\0\2\0\x09\x08\x07\x06\xff\x80", 10));
    settings = SettingsState{};
    EXPECT_EQ(loadSettings(), 0);
    game.soundOn = 0;
    saveSettings();
    EXPECT_EQ(readFile("PILEDROP.CFG"), std::string("\0\0\2\0\x09\x08\x07\x06\xff\x80", 10));
}

TEST_F(SettingsFile, FailuresEndTheProgramAndKeepTheOldFile) {
    const std::string old("\1\0\2\0\0\0\0\0\0\0", 10);
    writeFile("PILEDROP.CFG", old);
    files.failReadName = "PILEDROP.CFG";
    // A file that is there but fails to read ends the program, unlike a missing one, which returns
    // 1.
    EXPECT_EQ(exitStatusOf([] { loadSettings(); }), 1);
    abandonOpenFiles();

    // Lifts the read failure, so that the save can fail only at writing.
    files.failReadName.clear();
    files.failWriteName = "PILEDROP.CFG";
    // Differs from the sound value in the old file, so a save that did get through would show in
    // the comparison below.
    game.soundOn = 0;
    EXPECT_EQ(exitStatusOf([] { saveSettings(); }), 1);
    abandonOpenFiles();
    EXPECT_EQ(readFile("PILEDROP.CFG"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator{}),
              1);
}
