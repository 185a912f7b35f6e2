// The player's saved files on Windows: a file another program holds open
// without sharing it, and another copy of the game holding the folder's
// lock while it saves.
#include <windows.h>

#include <filesystem>
#include <string>

#include "host/folder_lock.h"
#include "pc/fatal_error.h"
#include "sys/null/headless.h"
#include "screens_support.h"
#include "sim_screens_support.h"
#include "store/scoreboard.h"
#include "store/settings.h"

namespace {

using WindowsSafekeeping = ScreensTest;

}  // namespace

// A file that is there but cannot be opened (another program has it open
// and shares it with no one) is its "Unable to load" error, not the
// defaults, and so is never saved over.
TEST_F(WindowsSafekeeping, AFileHeldWithoutSharingIsAnErrorNotMissing) {
    struct Case {
        const char* file;
        uint16_t error;
        bool (*load)();
    };
    const Case cases[] = {
        {"PILEDROP.CFG", 13, [] { return loadSettings() == 1; }},
        {"PILEDROP.HI1", 11, [] { return loadScoreboard() == 1; }},
        {"PILEDROP.HI2", 12, [] { return loadScoreboard() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        resetProgram();
        allocateBuffersForTest();
        writeFile("PILEDROP.CFG", std::string("\1\0\2\0\0\0\0\0\0\0", 10));
        writeFile("PILEDROP.HI1", lowNames());
        writeFile("PILEDROP.HI2", scoreFileBytes(lowScores));
        const std::string before = readFile(c.file);
        const HANDLE other = CreateFileA(c.file, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        EXPECT_EQ(exitStatusOf(c.load), 1);
        CloseHandle(other);
        EXPECT_TRUE(endsWithError(c.error)) << headless::consoleText();
        EXPECT_EQ(readFile(c.file), before);
    }
}

// While another copy holds the folder's lock it may be saving: its
// temporary file is left alone. A copy that keeps the lock for long (it was
// stopped in the middle of a save) holds a save up only for a while.
TEST_F(WindowsSafekeeping, AnotherCopysSaveInProgressIsLeftAlone) {
    host::FolderLock otherCopy;
    ASSERT_TRUE(host::lockFolder(".", otherCopy));
    writeFile(".PILEDROP.HI1.inWork", "the other copy's save");
    saveSettings();
    EXPECT_EQ(readFile("PILEDROP.CFG").size(), 10u);
    EXPECT_TRUE(fileExists(".PILEDROP.HI1.inWork"));
    host::unlockFolder(otherCopy);  // its save is over; whatever it left is litter now
    saveSettings();
    EXPECT_FALSE(fileExists(".PILEDROP.HI1.inWork"));
}
