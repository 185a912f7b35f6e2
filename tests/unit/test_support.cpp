/*
 * Puts the program's global state back to its start values around each test, so that no test sees
 * what another left. The fixtures build on each other: the plain one resets before and after the
 * test, and the one with a folder also runs the test inside a fresh temporary directory, where
 * relative file names land. The helpers feed keystrokes and read the simulated clock.
 */
#include "test_support.h"

#include <unistd.h>

#include <filesystem>

#include "engine/board.h"
#include "engine/game_state.h"
#include "frontend/main_menu.h"
#include "frontend/program_buffers.h"
#include "graphics/palette_effects.h"
#include "graphics/text.h"
#include "graphics/tiles.h"
#include "engine/landing.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "platform/pc_reset.h"
#include "store/scoreboard.h"
#include "store/settings.h"
#include "sim_runner.h"

void resetProgram() {
    resetPc();  // frees every block, so the buffer pointers are dropped below
    buffers = ProgramBuffers{};
    headless::resetClock();
    headless::config = headless::Config{};
    headless::config.consoleToStdout = false;
    headless::setDriver({});
    headless::setEndHook({});
    // An exit becomes an exception, so the test process lives on and a test can check the status.
    headless::setExitHandler([](int status) { throw ProgramExit{status}; });
    game = GameState{};
    boards = BoardState{emptyBoard(), emptyBoard()};
    landing = LandingState{};
    tileSet = TileState{};
    text = TextState{};
    cycle = CycleState{};
    menu = MenuState{};
    scoreboard.nameTable = DefaultNameTable;
    scoreboard.scoreTable = DefaultScoreTable;
    scoreboard.nameEntry = {};
    settings = SettingsState{};
}

void allocateBuffersForTest() {
    buffers.scrBuffer = allocBuffer(scrBufferBytes);
    buffers.clipBuffer = allocBuffer(clipBufferBytes);
    buffers.fontBuffer = allocBuffer(fontBufferBytes);
    buffers.glyphBuffer = allocBuffer(glyphBufferBytes);
    buffers.buffersAllocated = 1;
}

void queueScanCodes(std::initializer_list<uint8_t> codes) {
    for (uint8_t code : codes) pushKeystroke({code, 0});
}

void queueKeystrokes(std::initializer_list<Keystroke> keys) {
    for (const Keystroke& key : keys) pushKeystroke(key);
}

uint64_t elapsedFrames() { return framesAt(headless::now()); }

void ProgramTest::SetUp() { resetProgram(); }

// Resets again, so that a driver or hook set by the test does not outlive it.
void ProgramTest::TearDown() { resetProgram(); }

void TempDirTest::SetUp() {
    ProgramTest::SetUp();
    dir_ = makeTempDir();
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
}

void TempDirTest::TearDown() {
    ProgramTest::TearDown();
    // Leaves the folder before deleting it, so the process is not left with a working directory
    // that no longer exists.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir_);
}
