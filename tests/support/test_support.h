// Shared fixture for tests over the headless platform: a fresh emulated PC
// and fresh game state for every test, keys queued by hand, and the program's
// exit turned into an exception the test can catch.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "pc/keyboard.h"
#include "program_reset.h"

// Queue keystrokes by scan code (character code 0), or as full keystrokes.
void queueScanCodes(std::initializer_list<uint8_t> codes);
void queueKeystrokes(std::initializer_list<Keystroke> keys);
// Retrace periods of virtual time since the start.
uint64_t elapsedFrames();

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same, run inside a fresh temporary folder (the game's files are
// plain names in the current directory).
class TempDirTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir_;
};

// Runs body, which must end the program; gives the exit status.
template <typename Body>
int exitStatusOf(Body body) {
    try {
        body();
    } catch (const ProgramExit& e) {
        return e.status;
    }
    ADD_FAILURE() << "the program did not exit";
    return -1;
}
