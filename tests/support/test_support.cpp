/*
 * Queues keys for the headless game and resets the program before and after each test; TempDirTest
 * also moves the process into a new folder of its own for the test.
 */
#include "test_support.h"

#include <filesystem>

#include "pc/clock.h"
#include "sys/null/headless.h"
#include "sim_runner.h"

void queueScanCodes(std::initializer_list<uint8_t> codes) {
    for (uint8_t code : codes) pushKeystroke({code, 0});
}

void queueKeystrokes(std::initializer_list<Keystroke> keys) {
    for (const Keystroke& key : keys) pushKeystroke(key);
}

uint64_t elapsedFrames() { return framesAt(headless::now()); }

void ProgramTest::SetUp() { resetProgram(); }

void ProgramTest::TearDown() { resetProgram(); }

void TempDirTest::SetUp() {
    ProgramTest::SetUp();
    dir_ = makeTempDir();
    std::error_code error;
    std::filesystem::current_path(dir_, error);
    ASSERT_FALSE(error) << dir_ << ": " << error.message();
}

void TempDirTest::TearDown() {
    ProgramTest::TearDown();
    // Step out of dir_ before removing it, since some systems refuse to delete a process's current
    // folder.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir_);
}
