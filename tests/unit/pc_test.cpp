// The emulated PC as the game relies on it: generator, clocks, keyboard
// buffer, frame buffer, colour registers, speaker and files.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "frontend/startup.h"
#include "pc/clock.h"
#include "pc/files.h"
#include "pc/keyboard.h"
#include "pc/random.h"
#include "pc/screen_rgb.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

using PlatformTest = ProgramTest;

// The values pin the order as well as the start: a call moves the generator on, so an extra draw
// anywhere before them would shift all that follow.
TEST_F(PlatformTest, GeneratorSeededWithZeroGivesTheKnownSequence) {
    seedRandom(0);
    EXPECT_EQ(nextRandom(), 0);
    EXPECT_EQ(nextRandom(), 346);
    EXPECT_EQ(nextRandom(), 130);
    seedRandom(0xFFFF);  // only the low half is set: the same seed gives the same draw
    const uint16_t first = nextRandom();
    // Seeding again takes the generator back to its start, so the next draw must repeat the first;
    // no number is fixed here, just that the two agree.
    seedRandom(0xFFFF);
    EXPECT_EQ(nextRandom(), first);
}

TEST_F(PlatformTest, ClockRunsAtThePcRates) {
    // An hour, since 3600 x 18.2065 is about 65543.4 and the fraction is dropped.
    EXPECT_EQ(ticksAt(1'000'000'000ULL * 3600), 65543);  // 18.2065 a second
    EXPECT_EQ(framesAt(1'000'000'000ULL), 70);            // 70.086 a second
    // A thousand seconds bring out the decimals that one second hides: 70 alone would also fit a
    // rate of 70.9.
    EXPECT_EQ(framesAt(1'000'000'000ULL * 1000), 70086);
    // frameStartNs() has to give the first nanosecond of a frame, so that framesAt() counts f
    // there and f - 1 one nanosecond earlier. A start rounded down would fail the first check, one
    // a nanosecond late the second. The numbers begin at 1 because f - 1 would wrap round for an
    // unsigned 0.
    for (uint64_t f : {1ULL, 2ULL, 70ULL, 123456ULL}) {
        EXPECT_EQ(framesAt(frameStartNs(f)), f);
        EXPECT_EQ(framesAt(frameStartNs(f) - 1), f - 1);
    }
    for (int64_t t : {1LL, 2LL, 18LL, 65543LL}) {
        EXPECT_EQ(ticksAt(tickStartNs(t)), t);
        EXPECT_EQ(ticksAt(tickStartNs(t) - 1), t - 1);
    }
}

TEST_F(PlatformTest, PauseHalfSecondLastsTenTicks) {
    // A tick lasts about 54.9 ms, so a start at 0 stands at the beginning of a tick and one at 54
    // ms close to its end. The pause has to span ten ticks from either.
    for (uint64_t startNs : {0ULL, 54'000'000ULL, 54'900'000ULL}) {
        resetProgram();
        waitMs(static_cast<uint16_t>(startNs / 1'000'000));
        const int32_t before = ticks();
        pauseHalfSecond();
        // Worked out from the virtual clock itself, because a call of ticks() can let time pass,
        // as the loop in the next test needs.
        const int32_t spent = ticksAt(headless::now()) - before;
        EXPECT_GE(spent, 10) << startNs;
        EXPECT_LE(spent, 11) << startNs;
    }
}

// Time read in whole ticks jumps past a short interval. With 0 ticks gone the quotient is 0 and
// the loop goes on; with 1 it is 1 / 18.2, about 0.055, which is over 0.01 and ends it. The loop
// has no other call in it, so reading ticks() must move virtual time on, or it would run for ever.
TEST_F(PlatformTest, AnIntervalShorterThanATickHasPassedAfterOneTick) {
    const int32_t start = ticks();
    int32_t now = start;
    while (static_cast<float>((now - start) / ticksPerSecond) <= 0.01f) now = ticks();
    EXPECT_EQ(now - start, 1);
}

TEST_F(PlatformTest, WaitsAdvanceVirtualTimeExactly) {
    waitMs(7);
    EXPECT_EQ(headless::now(), 7'000'000u);
    // At 7 ms the run is still inside frame 0, so the next retrace is the start of frame 1, at
    // about 14.3 ms.
    waitRetrace();
    EXPECT_EQ(headless::now(), frameStartNs(1));
    waitRetrace();  // at the start of a retrace, the next one is a whole frame on
    EXPECT_EQ(headless::now(), frameStartNs(2));
    const uint64_t before = headless::now();
    // A look at the empty buffer costs one poll step of virtual time, so a loop that does nothing
    // but poll still sees the clock move.
    keyReady();
    EXPECT_EQ(headless::now() - before, headless::pollStepNs);
}

TEST_F(PlatformTest, KeyboardBufferQueuesAndDropsLikeTheBios) {
    // Scan codes 1 to 20 are offered and 1 to 15 fit, as in the BIOS ring of 16 slots, where one
    // stays free to tell full from empty. The newest keys are lost, not the oldest, so the reads
    // below get 1 to 15 in order.
    for (int i = 0; i < 20; ++i) pushKeystroke({static_cast<uint8_t>(i + 1), 0});
    EXPECT_EQ(keystrokesWaiting(), 15u);  // keys that found it full were dropped
    EXPECT_TRUE(keyReady());
    EXPECT_EQ(keystrokesWaiting(), 15u);  // looking does not take
    waitMs(5000);                          // nothing polls: the keys stay
    for (int i = 0; i < 15; ++i) EXPECT_EQ(readScanCode(), i + 1);
    EXPECT_FALSE(keyReady());
}

TEST_F(PlatformTest, ReadCharGivesZeroThenTheScanCodeOfAnExtendedKey) {
    // A keystroke is its scan code, then its character. Character 0 marks an extended key, which
    // readChar() hands out over two calls; the 'a' takes one call and its scan code 30 is not
    // given.
    queueKeystrokes({{scan::left, 0}, {30, 'a'}});
    EXPECT_EQ(readChar(), 0);
    EXPECT_TRUE(keyReady());  // the second half is waiting
    EXPECT_EQ(readChar(), scan::left);
    EXPECT_EQ(readChar(), 'a');
    EXPECT_FALSE(keyReady());
}

TEST_F(PlatformTest, AKeyReadWithNothingComingEndsTheRun) {
    EXPECT_EQ(exitStatusOf([] { readScanCode(); }), 3);
}

TEST_F(PlatformTest, ReadYesAcceptsOnlyY) {
    // One keystroke goes to each readYes(): y gives 1, n and Esc give 0.
    queueKeystrokes({{scan::y, 'y'}, {49, 'n'}, {scan::esc, 27}});
    EXPECT_EQ(readYes(), 1);
    EXPECT_EQ(readYes(), 0);
    // The scan code of the refused n is kept too, so a caller can tell which key was the answer.
    EXPECT_EQ(keyboard.lastKey, 49);
    EXPECT_EQ(readYes(), 0);
}

TEST_F(PlatformTest, WritesPastTheVisibleScreenAreNeverShown) {
    // The last pixel of the 320 x 200 picture, then the first byte past it and the last of the 64
    // KB that a 16-bit offset can reach. The buffer has to hold them all, since writes past the
    // picture are stored and must not spill onto visible pixels.
    putPixel(63999, 5);
    putPixel(64000, 7);
    putPixel(65535, 9);
    EXPECT_EQ(getPixel(63999), 5);
    EXPECT_EQ(video.frameBuffer[65535], 9);
    clearScreen();
    EXPECT_EQ(getPixel(63999), 0);
    // The screen's picture shows only the 64000 visible bytes.
    EXPECT_EQ(screenRgb().size(), 64000u * 3);
}

TEST_F(PlatformTest, ColourRegistersKeepSixBitsAndChangeAtARetrace) {
    // Colour 3 starts at byte 3 x 3 = 9. Values are masked to six bits, not clamped: 64 becomes 0,
    // while 255 becomes 63.
    setColourRegister(3, 63, 64, 255);
    EXPECT_EQ(video.colourRegisters[9], 63);
    EXPECT_EQ(video.colourRegisters[10], 0);
    EXPECT_EQ(video.colourRegisters[11], 63);
    video.workPalette.fill(40);
    const uint64_t frames = elapsedFrames();
    writePalette();
    EXPECT_EQ(elapsedFrames(), frames + 1);
    EXPECT_EQ(video.colourRegisters[0], 40);
    // Register 0 now differs from the 40 in workPalette, so readPalette() has something to bring
    // back.
    setColourRegister(0, 1, 2, 3);
    readPalette();
    EXPECT_EQ(video.workPalette[0], 1);
    EXPECT_EQ(elapsedFrames(), frames + 2);
}

TEST_F(PlatformTest, GraphicsModeStartsWithTheDefaultColours) {
    setGraphicsMode();
    // Reads back from the registers, so the comparison shows that setting the mode loaded them.
    readPalette();
    const Palette p = defaultGraphicsPalette();
    EXPECT_EQ(video.workPalette, p);
    // A colour takes three bytes, red, green and blue: p[45] is the red of colour 15, p[5] the
    // blue of colour 1.
    EXPECT_EQ(p[15 * 3], 63);  // white
    EXPECT_EQ(p[1 * 3 + 2], 42);  // blue
    EXPECT_EQ(p[32 * 3 + 2], 63);  // the first hue circle starts at blue
    EXPECT_EQ(p[255 * 3], 0);
}

TEST_F(PlatformTest, EffectsSoundOnlyWhenSoundIsExactlyOne) {
    struct Case {
        uint16_t effect;
        uint16_t divisor;
        uint64_t lengthNs;
    };
    // The speaker's pitch is the 1193181 Hz timer clock over the divisor: 1193181 / 30 gives 39772
    // for a 30 Hz tone, and 1193 is about 1000 Hz.
    for (const Case c : {Case{effectLines, 1193181 / 30, 2'000'000}, Case{effectLand, 1193, 1'000'000},
                         Case{effectShift, 132, 1'000'000}, Case{effectRotate, 119, 1'000'000}}) {
        resetProgram();
        game.soundOn = 1;
        playEffect(c.effect);
        // Stops the test here if the log is not one switch on and one off, since the lines below
        // index both entries.
        ASSERT_EQ(speaker.log.size(), 2u);
        EXPECT_TRUE(speaker.log[0].on);
        EXPECT_EQ(speaker.log[0].divisor, c.divisor);
        EXPECT_FALSE(speaker.log[1].on);
        EXPECT_EQ(speaker.log[1].timeNs - speaker.log[0].timeNs, c.lengthNs);
    }
    // 2 is as silent as 0, so the setting must be compared with 1 and not just tested for
    // non-zero. A silent effect takes no time either: the clock stays at the 0 that resetProgram()
    // left.
    for (uint16_t soundOn : {0, 2}) {
        resetProgram();
        game.soundOn = soundOn;
        playEffect(effectLand);
        EXPECT_TRUE(speaker.log.empty());
        EXPECT_EQ(headless::now(), 0u);
    }
    resetProgram();
    playEffect(5);
    EXPECT_TRUE(speaker.log.empty());
}

using FilesTest = TempDirTest;

TEST_F(FilesTest, AWriteReplacesTheFileOnlyWhenItIsClosedWhole) {
    writeFile("PILEDROP.CFG", "old");
    FileHandle h = noFile;
    uint16_t moved = 0;
    // Creating the file leaves the old one readable; the new bytes gather elsewhere until
    // putInPlace().
    ASSERT_EQ(createFile("PILEDROP.CFG", h), 0);
    const uint8_t bytes[3] = {1, 2, 3};
    ASSERT_EQ(writeBlock(h, bytes, 3, moved), 0);
    ASSERT_EQ(closeFile(h), 0);
    EXPECT_EQ(readFile("PILEDROP.CFG"), "old");  // flushed, not yet in place
    ASSERT_EQ(putInPlace("PILEDROP.CFG"), 0);
    EXPECT_EQ(readFile("PILEDROP.CFG"), std::string("\1\2\3"));
    EXPECT_NE(putInPlace("PILEDROP.CFG"), 0);  // nothing waits any more
    // One entry in the folder: the waiting copy is gone once it has taken the file's place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

    // A save cut short by the exit leaves the old file and no leftovers,
    // whether it was still writing or waiting to be put in place.
    ASSERT_EQ(createFile("PILEDROP.CFG", h), 0);
    abandonOpenFiles();
    ASSERT_EQ(createFile("PILEDROP.CFG", h), 0);
    ASSERT_EQ(closeFile(h), 0);
    abandonOpenFiles();
    EXPECT_EQ(readFile("PILEDROP.CFG"), std::string("\1\2\3"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(FilesTest, InjectedFaultsAndUnsafeNamesFail) {
    FileHandle h = noFile;
    uint16_t moved = 0;
    uint8_t buffer[8] = {};
    writeFile("PILEDROP.HI1", "names");
    files.failReadName = "PILEDROP.HI1";
    ASSERT_EQ(openRead("PILEDROP.HI1", h), 0);  // opens, then the read fails
    EXPECT_NE(readBlock(h, buffer, 8, moved), 0);
    // The open succeeded, so the handle is closed although the read failed.
    closeFile(h);
    // A write fault shows as early as the create, which must leave no empty file behind.
    files.failWriteName = "PILEDROP.HI2";
    EXPECT_NE(createFile("PILEDROP.HI2", h), 0);
    EXPECT_FALSE(fileExists("PILEDROP.HI2"));
    // Names that could lead out of the current folder are refused for reading and writing alike.
    // On a Unix system /etc/passwd exists, so its failure comes from the name and not from a
    // missing file.
    for (const char* name : {"../x", "/etc/passwd", "a/b", "", ".."}) {
        EXPECT_NE(openRead(name, h), 0) << name;
        EXPECT_NE(createFile(name, h), 0) << name;
    }
    EXPECT_NE(openRead("MISSING.PCX", h), 0);
    std::filesystem::create_directory("PILEDROP.CFG");  // a folder is no file
    EXPECT_NE(openRead("PILEDROP.CFG", h), 0);
}

TEST_F(FilesTest, DataFilesAlsoComeFromTheDataFolders) {
    const ScratchDir scratchData;
    const std::string& data = scratchData.path();
    writeFile(data + "/PTITLE.PCX", "picture");
    writeFile(data + "/PILEDROP.CFG", "not data");
    files.dataDirs = {data};
    // A data folder is searched just for the names in this list. Neither file was written to the
    // current folder, so PTITLE.PCX has to come from the scratch one, and PILEDROP.CFG is not
    // found though it lies beside it.
    files.dataFiles = {"PTITLE.PCX"};
    FileHandle h = noFile;
    ASSERT_EQ(openRead("PTITLE.PCX", h), 0);
    uint8_t buffer[16] = {};
    uint16_t moved = 0;
    EXPECT_EQ(readBlock(h, buffer, 16, moved), 0);
    // "picture" has 7 bytes and 16 were asked for: the end of the file shows in moved, not in the
    // returned status.
    EXPECT_EQ(moved, 7);  // a short read is no failure
    closeFile(h);
    EXPECT_NE(openRead("PILEDROP.CFG", h), 0);  // only data files are looked for there
}

}  // namespace
