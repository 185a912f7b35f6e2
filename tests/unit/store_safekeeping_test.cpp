// The player's saved files are never lost or garbled: files that may not be
// written, links, modes, files that cannot be read, pipes, what interrupted
// saves leave behind, and two copies of the game saving in one folder.
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_state.h"
#ifndef _WIN32
#include "kill_points.h"
#endif
#include "pc/fatal_error.h"
#include "pc/files.h"
#include "sys/null/headless.h"
#include "screens_support.h"
#include "sim_screens_support.h"
#include "store/scoreboard.h"
#include "store/settings.h"

namespace fs = std::filesystem;

namespace {

using Safekeeping = ScreensTest;

const std::string oldSettings("\1\0\2\0\0\0\0\0\0\0", 10);

std::string oldBytes(const std::string& file) {
    return file == "PILEDROP.CFG" ? oldSettings : file == "PILEDROP.HI1" ? lowNames() : scoreFileBytes(lowScores);
}

void writeOldFiles() {
    for (const char* file : {"PILEDROP.CFG", "PILEDROP.HI1", "PILEDROP.HI2"}) writeFile(file, oldBytes(file));
}

void enterScore(uint32_t score, const std::string& name) {
    game.score = score;
    const std::string line = nameLineBytes(name);
    std::copy(line.begin(), line.end(), scoreboard.nameEntry.begin());
    insertScore();
}

// What saving each file takes, and the error it raises.
struct Saver {
    const char* file;
    uint16_t error;
    std::function<void()> save;
};
const std::vector<Saver>& savers() {
    static const std::vector<Saver> all{
        {"PILEDROP.CFG", 8, [] { game.keySet = 0; saveSettings(); }},
        {"PILEDROP.HI1", 9, [] { enterScore(5, "New"); }},
        {"PILEDROP.HI2", 10, [] { enterScore(5, "New"); }},
    };
    return all;
}

unsigned modeOf(const std::string& path) { return static_cast<unsigned>(fs::status(path).permissions()); }

// Temporary files of saves (and any other hidden file) in a folder.
std::vector<std::string> temporariesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& name : filesIn(dir))
        if (name[0] == '.') names.push_back(name);
    return names;
}

// What a folder holds besides the game's own three files.
std::vector<std::string> leftoversIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& name : filesIn(dir))
        if (name != "PILEDROP.CFG" && name != "PILEDROP.HI1" && name != "PILEDROP.HI2") names.push_back(name);
    return names;
}

#ifndef _WIN32
// Runs body as a user whom the files' permissions bind: root reads and
// writes whatever the permissions say, so a test run as root takes the
// identity of "nobody" for the while.
template <typename Body>
void asPlainUser(Body body) {
    const bool root = ::geteuid() == 0;
    if (root) {
        ::chmod(".", 0777);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    body();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
}
#endif

}  // namespace

#ifndef _WIN32
// A link that another user planted in a shared game folder (mode 1777)
// is never saved through: the save's numbered error, the link and the file
// it points to left as they were.
TEST_F(Safekeeping, ALinkPlantedByAnotherUserIsNotSavedThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may make a link that belongs to another user";
    ASSERT_EQ(::chmod(".", 01777), 0);
    fs::create_directory("private");
    writeFile("private/secret", "the player's own");
    fs::create_symlink(fs::absolute("private/secret"), "PILEDROP.CFG");
    ASSERT_EQ(::lchown("PILEDROP.CFG", 65534, 65534), 0);
    EXPECT_EQ(exitStatusOf(savers()[0].save), 1);
    EXPECT_TRUE(endsWithError(8)) << headless::consoleText();
    EXPECT_EQ(readFile("private/secret"), "the player's own");
    EXPECT_TRUE(fs::is_symlink("PILEDROP.CFG"));
    EXPECT_TRUE(temporariesIn(".").empty());
    EXPECT_TRUE(temporariesIn("private").empty());
}
#endif

// A file its owner may not write (on Windows: one with the read-only
// attribute) is never replaced, whoever runs the game:
// the save fails with the file's error and leaves it as it was.
TEST_F(Safekeeping, AProtectedFileIsNeverReplaced) {
    for (const Saver& s : savers()) {
        SCOPED_TRACE(s.file);
        resetProgram();
        allocateBuffersForTest();
        writeOldFiles();
        ASSERT_EQ(::chmod(s.file, 0444), 0);
        const std::string before = readFile(s.file);
        EXPECT_EQ(exitStatusOf(s.save), 1);
        EXPECT_TRUE(endsWithError(s.error)) << headless::consoleText();
        EXPECT_EQ(readFile(s.file), before);
        EXPECT_EQ(modeOf(s.file), 0444u);
        EXPECT_EQ(readFile("PILEDROP.HI1"), lowNames());  // the pair is never torn either
        EXPECT_EQ(readFile("PILEDROP.HI2"), scoreFileBytes(lowScores));
        EXPECT_TRUE(temporariesIn(".").empty());
        ::chmod(s.file, 0644);
    }
}

// Links, modes, the permission to read and the folder's lock are POSIX
// things; Windows' own counterparts (files held open by others, the lock
// another copy holds) are in windows/store_windows_test.
#ifndef _WIN32
// A symbolic link is written through: the file it leads to gets the new
// bytes (its temporary file made beside it), and the link stays.
TEST_F(Safekeeping, ALinkedFileIsSavedThroughItsLink) {
    struct Case {
        const char* shape;
        std::vector<std::pair<std::string, std::string>> links;  // link, where it points
        std::string target;                                       // the file saved
    };
    fs::create_directory("elsewhere");
    const std::string absolute = fs::absolute("elsewhere/abs.cfg").string();
    const Case cases[] = {
        {"relative, into another folder", {{"PILEDROP.CFG", "elsewhere/my.cfg"}}, "elsewhere/my.cfg"},
        {"absolute", {{"PILEDROP.CFG", absolute}}, absolute},
        {"a link to a link", {{"PILEDROP.CFG", "elsewhere/step"}, {"elsewhere/step", "last.cfg"}}, "elsewhere/last.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        for (const auto& [link, to] : c.links) {
            fs::remove(link);
            fs::create_symlink(to, link);
        }
        writeFile(c.target, oldSettings);
        ASSERT_EQ(::chmod(c.target.c_str(), 0640), 0);
        game.soundOn = 0;
        game.keySet = 1;
        saveSettings();
        EXPECT_TRUE(fs::is_symlink("PILEDROP.CFG"));
        EXPECT_EQ(fs::read_symlink("PILEDROP.CFG").string(), c.links[0].second);
        EXPECT_EQ(readFile(c.target), std::string("\0\0\1\0\0\0\0\0\0\0", 10));
        EXPECT_EQ(modeOf(c.target), 0640u);
        EXPECT_TRUE(temporariesIn(".").empty());
        EXPECT_TRUE(temporariesIn("elsewhere").empty());
        fs::remove(c.target);
    }
    // A link to a file not yet there: the file is made where it points.
    fs::remove("PILEDROP.CFG");
    fs::create_symlink("elsewhere/new.cfg", "PILEDROP.CFG");
    saveSettings();
    EXPECT_TRUE(fs::is_symlink("PILEDROP.CFG"));
    EXPECT_EQ(readFile("elsewhere/new.cfg").size(), 10u);
}

// A replaced file keeps its mode; a new one gets the mode the umask gives.
TEST_F(Safekeeping, ModesAreKeptOrComeFromTheUmask) {
    for (const mode_t mode : {0600, 0640, 0664, 0200}) {
        SCOPED_TRACE(mode);
        writeFile("PILEDROP.CFG", oldSettings);
        ASSERT_EQ(::chmod("PILEDROP.CFG", mode), 0);
        saveSettings();
        EXPECT_EQ(modeOf("PILEDROP.CFG"), mode);
    }
    for (const mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        fs::remove("PILEDROP.CFG");
        const mode_t before = ::umask(mask);
        saveSettings();
        ::umask(before);
        EXPECT_EQ(modeOf("PILEDROP.CFG"), 0666u & ~mask);
    }
}

// Only a missing file takes the defaults. One that is there but cannot be
// opened is its "Unable to load" error, and so is never saved over.
TEST_F(Safekeeping, AFileThatCannotBeOpenedIsAnErrorNotMissing) {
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
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (loop ? ": a loop of links" : ": no read permission"));
            resetProgram();
            writeOldFiles();
            if (loop) {
                fs::remove(c.file);
                fs::create_symlink(c.file, c.file);
            } else {
                ASSERT_EQ(::chmod(c.file, 0200), 0);
            }
            int status = -1;
            asPlainUser([&] { status = exitStatusOf(c.load); });
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(endsWithError(c.error)) << headless::consoleText();
            if (loop) {
                EXPECT_TRUE(fs::is_symlink(c.file));
            } else {
                ::chmod(c.file, 0644);
                EXPECT_EQ(readFile(c.file), oldBytes(c.file));
            }
            fs::remove(c.file);
        }
    }
}

#endif

// A pipe, a folder or a device under a file's name is no file: loading it
// neither waits for ever nor reads it; it counts as missing, and nothing is
// saved over it.
TEST_F(Safekeeping, WhatIsNoRegularFileCountsAsMissing) {
    struct Case {
        const char* kind;
        std::function<void(const char*)> make;
    };
    const Case cases[] = {
        {"a folder", [](const char* name) { fs::create_directory(name); }},
#ifndef _WIN32
        {"a named pipe", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0644), 0); }},
        {"a link to a device", [](const char* name) { fs::create_symlink("/dev/zero", name); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        resetProgram();
        allocateBuffersForTest();
        for (const char* name : {"PILEDROP.CFG", "PILEDROP.HI1"}) c.make(name);
        EXPECT_EQ(loadSettings(), 1);
        EXPECT_EQ(loadScoreboard(), 1);
        for (const Saver& s : {savers()[0], savers()[1]}) {
            EXPECT_EQ(exitStatusOf(s.save), 1) << s.file;
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(s.file))) << s.file;
        }
        EXPECT_TRUE(temporariesIn(".").empty());
        for (const char* name : {"PILEDROP.CFG", "PILEDROP.HI1", "PILEDROP.HI2"}) fs::remove_all(name);
    }
}

// The temporary files of saves that were cut short (by a crash, a kill, a
// power cut) are removed when the game starts (it loads the scoreboard
// first) and when it saves; only its own, by their name.
TEST_F(Safekeeping, UnfinishedSavesAreClearedAwayAtStartAndAtSaves) {
    const std::vector<std::string> ours{".PILEDROP.HI1.a1B2c3", ".PILEDROP.HI2.ZZZZZZ", ".PILEDROP.CFG.000000"};
    const std::vector<std::string> others{".PILEDROP.HI1.a1B2c", ".PILEDROP.HI1.a1B2c3d", ".PILEDROP.TXT.a1B2c3",
                                          "PILEDROP.HI1.a1B2c3", ".PILEDROP.HI1-a1B2c3", ".PILEDROP.HI1.a1-2c3",
                                          ".notes.a1B2c3"};
    auto plant = [&] {
        for (const std::string& name : ours) writeFile(name, "half a save");
    };
    for (const std::string& name : others) writeFile(name, "not ours");
    fs::create_directory(".PILEDROP.HI2.folder");
    std::vector<std::string> kept = others;
    kept.push_back(".PILEDROP.HI2.folder");
#ifndef _WIN32
    fs::create_symlink("PILEDROP.HI1", ".PILEDROP.CFG.linked");
    kept.push_back(".PILEDROP.CFG.linked");
#endif
    std::sort(kept.begin(), kept.end());

    plant();
    EXPECT_EQ(loadScoreboard(), 1);
    EXPECT_EQ(leftoversIn("."), kept);
    plant();
    saveSettings();
    EXPECT_EQ(leftoversIn("."), kept);
    plant();
    enterScore(5000, "Kim");
    EXPECT_EQ(leftoversIn("."), kept);
}

#ifndef _WIN32
// While another copy holds the folder's lock it may be saving: its
// temporary file is left alone. A copy that keeps the lock for long (it was
// stopped in the middle of a save) holds a save up only for a while.
TEST_F(Safekeeping, AnotherCopysSaveInProgressIsLeftAlone) {
    const int other = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    writeFile(".PILEDROP.HI1.inWork", "the other copy's save");
    saveSettings();
    EXPECT_EQ(readFile("PILEDROP.CFG").size(), 10u);
    EXPECT_TRUE(fileExists(".PILEDROP.HI1.inWork"));
    ::close(other);  // its save is over; whatever it left is litter now
    saveSettings();
    EXPECT_FALSE(fileExists(".PILEDROP.HI1.inWork"));
}
#endif

// Two copies in one folder: B loaded the scores, A entered a name and saved,
// then B entered one. B's save reads the files anew and adds its entry to
// A's, ranked as the game ranks; both stay, on disk and on B's top ten.
TEST_F(Safekeeping, TwoCopiesKeepBothEntries) {
    writeOldFiles();
    ASSERT_EQ(loadScoreboard(), 0);
    const ScoreboardState copyB = scoreboard;
    enterScore(25, "Alpha");  // copy A, which loaded the same files
    scoreboard = copyB;
    enterScore(35, "Beta");
    const std::string expected = lowNames().substr(0, 30) + nameLineBytes("Beta") + lowNames().substr(30, 30) +
                                 nameLineBytes("Alpha") + lowNames().substr(60, 180);
    EXPECT_EQ(readFile("PILEDROP.HI1").substr(0, 300), expected);
    EXPECT_EQ(readFile("PILEDROP.HI2"), scoreFileBytes({40, 35, 30, 25, 20, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(scoreboard.nameTable.begin(), scoreboard.nameTable.begin() + 300), expected);
}

// A test watches each system call only on Linux (kill_points.h).
#ifndef _WIN32
// The two score files are one record. A save of the top ten cut short at
// any of its system calls (a kill, a crash), then the next start, leave
// the old pair or the new one on disk, never the new names beside the old
// scores; and nothing of the save besides.
TEST_F(Safekeeping, AKillAnywhereInASaveOfTheTopTenLeavesTheOldPairOrTheNew) {
    writeOldFiles();
    ASSERT_EQ(loadScoreboard(), 0);
    const ScoreboardState loaded = scoreboard;
    const auto save = [] { enterScore(5000, "Kim"); };
    save();
    const std::pair<std::string, std::string> newPair{readFile("PILEDROP.HI1"), readFile("PILEDROP.HI2")};
    const std::pair<std::string, std::string> oldPair{lowNames(), scoreFileBytes(lowScores)};
    ASSERT_NE(newPair.first, oldPair.first);
    ASSERT_NE(newPair.second, oldPair.second);
    int oldPairs = 0, newPairs = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed at system call " + std::to_string(n));
        writeOldFiles();
        scoreboard = loaded;
        std::string skip;
        const bool finished = runKilledAtSystemCall(save, n, skip);
        if (!skip.empty()) GTEST_SKIP() << skip;
        ASSERT_EQ(loadScoreboard(), 0);  // the next start
        const std::pair<std::string, std::string> onDisk{readFile("PILEDROP.HI1"), readFile("PILEDROP.HI2")};
        EXPECT_TRUE(onDisk == oldPair || onDisk == newPair);
        (onDisk == newPair ? newPairs : oldPairs) += 1;
        EXPECT_EQ(leftoversIn("."), std::vector<std::string>{});
        if (finished || n > 2000) break;
    }
    EXPECT_GT(oldPairs, 0);
    EXPECT_GT(newPairs, 0);
}

// A save through a link cut short anywhere leaves its temporary file beside
// the link's target; the next start clears it away there too.
TEST_F(Safekeeping, AKilledSaveThroughALinkLeavesNothingAfterTheNextStart) {
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere/my.cfg", "PILEDROP.CFG");
    const auto save = [] {
        game.keySet = 1;
        saveSettings();
    };
    int cut = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed at system call " + std::to_string(n));
        writeFile("elsewhere/my.cfg", oldSettings);
        std::string skip;
        const bool finished = runKilledAtSystemCall(save, n, skip);
        if (!skip.empty()) GTEST_SKIP() << skip;
        cut += temporariesIn("elsewhere").empty() ? 0 : 1;
        ASSERT_EQ(loadScoreboard(), 1);  // the next start (no scores yet)
        EXPECT_TRUE(temporariesIn("elsewhere").empty());
        EXPECT_EQ(readFile("elsewhere/my.cfg").size(), 10u);
        if (finished || n > 2000) break;
    }
    EXPECT_GT(cut, 0) << "some cut left a temporary file to clear";
}
#endif
