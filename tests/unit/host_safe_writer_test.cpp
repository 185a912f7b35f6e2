// The one safe writer: a file is replaced whole or not at all, keeps its
// mode and owner, is written through its links, is never replaced when it
// may not be, and leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/safe_writer.h"
#include "sim_runner.h"

namespace fs = std::filesystem;

namespace {

class SafeWriter : public ::testing::Test {
protected:
    ScratchDir scratch;
    const std::string dir = scratch.path();
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

#ifndef _WIN32
unsigned modeOf(const std::string& path) { return static_cast<unsigned>(fs::status(path).permissions()); }
#endif

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
bool replace(const std::string& path, const std::string& bytes) {
    std::string reason;
    return host::replaceWhole(path, bytes, reason);
}
#endif

}  // namespace

TEST_F(SafeWriter, TheNewFileTakesThePlaceOnlyWhenItIsWholeOnTheDisk) {
    writeFile(at("saved.dat"), "old");
    host::Replacement r;
    ASSERT_TRUE(host::beginReplacing(at("saved.dat"), r)) << r.reason;
    ASSERT_TRUE(host::writeToReplacement(r, "new ", 4));
    ASSERT_TRUE(host::writeToReplacement(r, "bytes", 5));
    ASSERT_TRUE(host::finishReplacement(r)) << r.reason;
    // Written and flushed beside its target, which is still the old file.
    EXPECT_EQ(readFile(at("saved.dat")), "old");
    EXPECT_EQ(fs::path(r.temporaryPath).parent_path(), fs::path(dir));
    EXPECT_TRUE(host::isTemporaryFileOf(fs::path(r.temporaryPath).filename().string(), "saved.dat"));
    ASSERT_TRUE(host::putReplacementInPlace(r)) << r.reason;
    EXPECT_EQ(readFile(at("saved.dat")), "new bytes");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"saved.dat"});

    // Given up at any stage: the old file stays, nothing is left beside it.
    const std::vector<std::function<void(host::Replacement&)>> stages{
        [](host::Replacement&) {},
        [](host::Replacement& s) { host::writeToReplacement(s, "x", 1); },
        [](host::Replacement& s) { host::writeToReplacement(s, "x", 1), host::finishReplacement(s); },
    };
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        SCOPED_TRACE(stage);
        host::Replacement cut;
        ASSERT_TRUE(host::beginReplacing(at("saved.dat"), cut));
        stages[stage](cut);
        host::abandonReplacement(cut);
        EXPECT_EQ(readFile(at("saved.dat")), "new bytes");
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"saved.dat"});
    }
}

// Modes, owners, links and the largest file a process may write are POSIX
// things; Windows' attributes and its files held open by others are in
// windows/host_windows_test.
#ifndef _WIN32
TEST_F(SafeWriter, AReplacedFileKeepsItsModeAndANewOneTakesTheUmask) {
    for (const mode_t mode : {0600, 0640, 0664, 0200, 04755}) {
        SCOPED_TRACE(mode);
        writeFile(at("kept"), "old");
        ASSERT_EQ(::chmod(at("kept").c_str(), mode), 0);
        ASSERT_TRUE(replace(at("kept"), "new"));
        EXPECT_EQ(modeOf(at("kept")), mode);
    }
    for (const mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        fs::remove(at("fresh"));
        const mode_t before = ::umask(mask);
        const bool saved = replace(at("fresh"), "new");
        ::umask(before);
        ASSERT_TRUE(saved);
        EXPECT_EQ(modeOf(at("fresh")), 0666u & ~mask);
    }
}

TEST_F(SafeWriter, AReplacedFileKeepsItsOwnerWhereTheSystemAllows) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    writeFile(at("theirs"), "old");
    ASSERT_EQ(::chown(at("theirs").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(at("theirs").c_str(), 0640), 0);
    ASSERT_TRUE(replace(at("theirs"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(at("theirs").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The link stays as it was; the file it leads to is replaced, by a
// temporary file made beside it, and keeps its mode.
TEST_F(SafeWriter, ALinkIsWrittenThrough) {
    struct Case {
        const char* shape;
        std::vector<std::pair<std::string, std::string>> links;  // link, where it points
        std::string target;                                       // the file saved
    };
    fs::create_directory(at("elsewhere"));
    const Case cases[] = {
        {"relative, into another folder", {{"file", "elsewhere/my.dat"}}, "elsewhere/my.dat"},
        {"absolute", {{"file", at("elsewhere/abs.dat")}}, "elsewhere/abs.dat"},
        {"a link to a link", {{"file", "elsewhere/step"}, {"elsewhere/step", "last.dat"}}, "elsewhere/last.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        for (const auto& [link, to] : c.links) {
            fs::remove(at(link));
            fs::create_symlink(to, at(link));
        }
        writeFile(at(c.target), "old");
        ASSERT_EQ(::chmod(at(c.target).c_str(), 0600), 0);
        ASSERT_TRUE(replace(at("file"), "new"));
        EXPECT_EQ(fs::read_symlink(at("file")).string(), c.links[0].second);
        EXPECT_EQ(readFile(at(c.target)), "new");
        EXPECT_EQ(modeOf(at(c.target)), 0600u);
        for (const std::string& folder : {dir, at("elsewhere")}) {
            for (const std::string& name : namesIn(folder)) EXPECT_NE(name[0], '.') << folder << ": " << name;
        }
        fs::remove(at(c.target));
    }
    // A link to a file not yet there: the file is made where it points.
    fs::remove(at("file"));
    fs::create_symlink("elsewhere/new.dat", at("file"));
    ASSERT_TRUE(replace(at("file"), "made"));
    EXPECT_TRUE(fs::is_symlink(at("file")));
    EXPECT_EQ(readFile(at("elsewhere/new.dat")), "made");
}

// In a folder others may write to, a link another user planted could make
// the save overwrite any file the player may write. A link is followed only
// when it is the player's or the folder owner's; otherwise the save is
// refused and both the link and what it points to stay as they were.
TEST_F(SafeWriter, ALinkIsFollowedOnlyWhenThePlayerOrTheFoldersOwnerMadeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may make links that belong to other users";
    struct Case {
        uid_t folderOwner;
        uid_t linkOwner;  // the player is root (0)
        bool followed;
    };
    const Case cases[] = {
        {0, 65534, false},      // planted by another user in the player's shared folder
        {65533, 65534, false},  // neither the player nor the folder's owner
        {0, 0, true},           // the player's own link
        {65534, 65534, true},   // the folder owner's link
    };
    fs::create_directory(at("private"));
    for (const Case& c : cases) {
        SCOPED_TRACE("folder of " + std::to_string(c.folderOwner) + ", link of " + std::to_string(c.linkOwner));
        const std::string shared = at("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        writeFile(at("private/secret"), "the player's own");
        fs::create_symlink(at("private/secret"), shared + "/saved.dat");
        ASSERT_EQ(::lchown((shared + "/saved.dat").c_str(), c.linkOwner, c.linkOwner), 0);
        std::string reason;
        EXPECT_EQ(host::replaceWhole(shared + "/saved.dat", "new", reason), c.followed) << reason;
        EXPECT_EQ(readFile(at("private/secret")), c.followed ? "new" : "the player's own");
        EXPECT_TRUE(fs::is_symlink(shared + "/saved.dat"));
        if (!c.followed) {
            EXPECT_NE(reason.find("saved.dat"), std::string::npos) << reason;
        }
        EXPECT_EQ(namesIn(at("private")), std::vector<std::string>{"secret"});
        fs::remove_all(shared);
    }
}
#endif

// Refused before anything is written: the target stays as it was, nothing
// is left beside it, and the reason names it.
TEST_F(SafeWriter, WhatMayNotBeReplacedIsLeftAlone) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        // On Windows, the read-only attribute.
        {"no write permission for its owner",
         [](const std::string& p) { writeFile(p, "old"), ::chmod(p.c_str(), 0444); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
#ifndef _WIN32
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
        {"a loop of links", [](const std::string& p) { fs::create_symlink(p, p); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = at("target");
        c.make(path);
        const auto before = fs::symlink_status(path).type();
        std::string reason;
        EXPECT_FALSE(host::replaceWhole(path, "new", reason));
        EXPECT_NE(reason.find(dir), std::string::npos) << reason;
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (fs::is_regular_file(fs::symlink_status(path))) {
            EXPECT_EQ(readFile(path), "old");
        }
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"target"});
        ::chmod(path.c_str(), 0755);
        fs::remove_all(path);
    }
}

#ifndef _WIN32
// A write cut short by a full disk (here: the largest file this process may
// write) is a failure, never a cut file in place of the old one.
TEST_F(SafeWriter, AShortWriteFailsAndLeavesTheOldFile) {
    writeFile(at("saved.dat"), "old");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1000, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool saved = host::replaceWhole(at("saved.dat"), std::string(5000, 'x'), reason);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(saved);
    EXPECT_NE(reason.find("saved.dat"), std::string::npos) << reason;
    EXPECT_EQ(readFile(at("saved.dat")), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"saved.dat"});
}
#endif

// Replacements cut short by a kill leave their temporary files; those of the
// named files, and only those, are removed.
TEST_F(SafeWriter, UnfinishedReplacementsOfTheNamedFilesAreRemoved) {
    host::Replacement cut;
    ASSERT_TRUE(host::beginReplacing(at("A.DAT"), cut));
    ASSERT_TRUE(host::finishReplacement(cut));  // written, never put in place
    const std::vector<std::string> kept{".A.DAT.12345", ".A.DAT.1234567", ".A.DAT.abc-12", ".B.DAT.abcdef",
                                        ".OTHER.abcdef", "A.DAT.abcdef", "notes"};
    for (const std::string& name : kept) writeFile(at(name), "not ours");
    fs::create_directory(at(".A.DAT.folder"));
    const std::vector<std::string_view> names{"A.DAT", "C.DAT"};
    host::removeUnfinishedReplacements(dir, names);
    std::vector<std::string> expected = kept;
    expected.push_back(".A.DAT.folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir), expected);
}

// A note of files replaced together that a kill left is completed; one
// that is no such note, or names what is not among the files (another
// file, a temporary file in another folder, a link), moves nothing and goes.
TEST_F(SafeWriter, OnlyAGenuineNoteOfASetIsCompleted) {
    struct Case {
        const char* kind;
        std::string note;
        bool completed;
    };
    const std::string a = at("A") + "\t", b = at("B") + "\t", heading = "files replaced together\n";
    const Case cases[] = {
        {"a set cut short", heading + a + ".A.abc123\n" + b + ".B.def456\n", true},
        {"no heading", a + ".A.abc123\n" + b + ".B.def456\n", false},
        {"cut off", heading + a + ".A.abc123\n" + b + ".B.def4", false},
        {"a file that is not one of the set's", heading + a + ".A.abc123\n" + at("C") + "\t.C.abc123\n", false},
        {"a temporary file elsewhere", heading + a + ".A.abc123\n" + b + "../.B.def456\n", false},
        {"a temporary file of another name", heading + a + ".A.abc123\n" + b + ".A.def456\n", false},
    };
    const std::vector<std::string_view> names{"A", "B"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        writeFile(at("A"), "new A");  // the first was put in place before the cut
        writeFile(at("B"), "old B");
        writeFile(at(".B.def456"), "new B");
        writeFile(at(".A.def456"), "stray");
        writeFile(at(".A.set"), c.note);
        host::finishInterruptedReplacements(dir, names);
        EXPECT_EQ(readFile(at("B")), c.completed ? "new B" : "old B");
        EXPECT_EQ(readFile(at("A")), "new A");
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"A", "B"}));
    }
#ifndef _WIN32
    // A link in the temporary file's place is never moved in.
    writeFile(at("B"), "old B");
    fs::create_symlink(at("A"), at(".B.def456"));
    writeFile(at(".A.set"), cases[0].note);
    host::finishInterruptedReplacements(dir, names);
    EXPECT_EQ(readFile(at("B")), "old B");
    EXPECT_FALSE(fs::is_symlink(at("B")));
#endif
}
