// Start-up, the numbered errors and the normal exit, over the headless PC.
#include <unistd.h>

#include <filesystem>

#include "engine/game_state.h"
#include "frontend/startup.h"
#include "pc/clock.h"
#include "pc/fatal_error.h"
#include "pc/memory.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "store/scoreboard.h"
#include "test_support.h"

namespace {

using StartUpTest = TempDirTest;

// Reads the clock itself, not a difference, so the result is the length of start-up just when the
// clock stood at zero before it; a second measurement needs a reset first.
int64_t ticksSpentInStartUp() {
    startUp();
    return ticksAt(headless::now());
}

TEST_F(StartUpTest, EachMissingFileAddsOnePause) {
    const int64_t allMissing = ticksSpentInStartUp();
    EXPECT_EQ(video.mode, VideoMode::graphics);
    EXPECT_EQ(buffers.buffersAllocated, 1);
    EXPECT_EQ(game.soundOn, 1);
    EXPECT_EQ(game.keySet, 3);
    EXPECT_EQ(scoreboard.scoreTable, DefaultScoreTable);
    EXPECT_FALSE(fileExists("PILEDROP.HI1"));  // defaults are not written at start
    EXPECT_FALSE(fileExists("PILEDROP.CFG"));

    resetProgram();
    // Eleven name lines of 30 bytes make 330, and eleven scores of four bytes make 44.
    writeFile("PILEDROP.HI1", std::string(330, '.'));
    writeFile("PILEDROP.HI2", std::string(44, '\0'));
    // The length is given because the text holds zero bytes, which would otherwise end it at once.
    // Sound off and key set 2 both differ from the defaults checked above, which shows that the
    // file was read.
    writeFile("PILEDROP.CFG", std::string("\0\0\2\0\0\0\0\0\0\0", 10));
    const int64_t allPresent = ticksSpentInStartUp();
    EXPECT_EQ(game.keySet, 2);
    EXPECT_EQ(game.soundOn, 0);
    // Three pauses of ten ticks, and the fade to black after the mode switch.
    EXPECT_GE(allPresent, 30 + 16);
    // Three files were missing the first time, yet the difference is two pauses of ten ticks, with
    // up to two ticks of slack.
    EXPECT_GE(allMissing - allPresent, 20);
    EXPECT_LE(allMissing - allPresent, 22);
}

TEST_F(StartUpTest, AFailedAllocationFreesTheBlocksBeforeIt) {
    // Each allocation fails in turn. With failing at 3, two blocks are already held and must be
    // given back, leaving the count at 0 and no pointer set.
    for (uint32_t failing = 1; failing <= 4; ++failing) {
        resetProgram();
        memory.failAt = failing;
        EXPECT_EQ(exitStatusOf([] { startUp(); }), 1) << failing;
        EXPECT_EQ(buffers.scrBuffer, nullptr);
        EXPECT_EQ(buffers.clipBuffer, nullptr);
        EXPECT_EQ(buffers.fontBuffer, nullptr);
        EXPECT_EQ(buffers.glyphBuffer, nullptr);
        EXPECT_EQ(buffers.buffersAllocated, 0);
    }
}

TEST_F(StartUpTest, MissingDisplayAsksWhetherToGoOn) {
    headless::config.displayPresent = false;
    // The answer is queued before start-up runs, since the question is asked and answered inside
    // that call.
    queueKeystrokes({{21, 'y'}});
    startUp();  // Y: on as if the probe had passed
    EXPECT_EQ(video.mode, VideoMode::graphics);

    resetProgram();
    headless::config.displayPresent = false;
    queueKeystrokes({{49, 'n'}});
    EXPECT_EQ(exitStatusOf([] { startUp(); }), 1);
    EXPECT_EQ(buffers.scrBuffer, nullptr);  // nothing was allocated yet
}

TEST_F(StartUpTest, LaterErrorsRestoreTheTextScreenAndFreeEverything) {
    startUp();
    EXPECT_EQ(exitStatusOf([] { reportError(6); }), 1);
    EXPECT_EQ(video.mode, VideoMode::text);
    EXPECT_EQ(buffers.clipBuffer, nullptr);
    // Just the end is compared, as start-up may have printed other text before the error.
    EXPECT_TRUE(headless::consoleText().ends_with("\r\nError #6: Unable to load QOL20M.PCX!\r\n"));
    // Numbers without a message give an empty string, not a null pointer, which this comparison
    // would reject.
    EXPECT_STREQ(errorMessage(3), "");
    EXPECT_STREQ(errorMessage(200), "");
}

TEST_F(StartUpTest, NormalExitSavesSettingsOnlyWhenChanged) {
    startUp();
    EXPECT_EQ(exitStatusOf([] { shutDown(); }), 0);
    EXPECT_FALSE(fileExists("PILEDROP.CFG"));
    EXPECT_EQ(video.mode, VideoMode::text);

    resetProgram();
    startUp();
    game.keySet = 1;
    // The test changes the key set directly, so it also raises the flag that asks for a save.
    game.settingsDirty = 1;
    EXPECT_EQ(exitStatusOf([] { shutDown(); }), 0);
    // The first byte is the sound, still on by default, and the third is the key set just chosen.
    EXPECT_EQ(readFile("PILEDROP.CFG"), std::string("\1\0\1\0\0\0\0\0\0\0", 10));
}

}  // namespace
