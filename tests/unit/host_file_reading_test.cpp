// Reading files from outside the game: only regular files, opened without
// waiting, whole files up to a size limit.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>

#include "host/file_reading.h"
#include "sim_runner.h"

namespace fs = std::filesystem;

namespace {

// Runs files of different kinds and sizes through the host's open, read and close calls and checks
// the answer for each. Two tests walk a table of cases, reusing one file name, while the last
// reads a single open file in pieces. Opening by hand and reading whole are checked against
// separate result types, so a path must be classed alike by both. Every file lives in a scratch
// folder owned by the fixture, and its path is read when the fixture is built, so the folder has
// to be declared before the string taken from it.
class FileReading : public ::testing::Test {
protected:
    ScratchDir scratch;
    const std::string dir = scratch.path();
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

}  // namespace

// A pipe nobody writes to, a device without end: looked at, never read,
// never waited for (Windows' pipes and devices: windows/host_windows_test).
TEST_F(FileReading, OnlyRegularFilesAreOpened) {
    using Status = host::WholeFile::Status;
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        host::OpenResult opened;
        Status whole;
    };
    const Case cases[] = {
        {"a regular file", [](const std::string& p) { writeFile(p, "bytes"); }, host::OpenResult::opened, Status::read},
        {"nothing", [](const std::string&) {}, host::OpenResult::missing, Status::missing},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, host::OpenResult::notAFile,
         Status::notAFile},
#ifndef _WIN32
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, host::OpenResult::notAFile,
         Status::notAFile},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         host::OpenResult::notAFile, Status::notAFile},
        {"a loop of links", [](const std::string& p) { fs::create_symlink(p, p); }, host::OpenResult::unreadable,
         Status::unreadable},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string path = at("file");
        c.make(path);
        host::OsFile file;
        std::string reason;
        // The result is checked along with the handle: only an opened file may leave it open, and
        // a reason is demanded only where the path was unreadable, not where it was missing or of
        // the wrong kind.
        EXPECT_EQ(host::openForReading(path, file, &reason), c.opened);
        EXPECT_EQ(file.isOpen(), c.opened == host::OpenResult::opened);
        if (c.opened == host::OpenResult::unreadable) {
            EXPECT_FALSE(reason.empty());
        }
        host::closeOsFile(file);
        // The limit is far above the five bytes written, so size never decides the status here.
        const host::WholeFile whole = host::readWholeFile(path, 1024);
        EXPECT_EQ(whole.status, c.whole);
        EXPECT_EQ(whole.bytes, c.whole == Status::read ? "bytes" : "");
        // The name must be free again, since making a folder, pipe or link fails where something
        // already exists. A link is removed itself, not what it leads to.
        fs::remove_all(path);
    }
}

TEST_F(FileReading, AWholeFileHasASizeLimit) {
    using Status = host::WholeFile::Status;
    const std::size_t limit = 100'000;  // more than one read's worth
    struct Case {
        std::size_t size;
        Status status;
    };
    // The limit is inclusive: 100,000 bytes are read, 100,001 are refused with no bytes handed
    // back, and an empty file counts as read.
    for (const Case& c : {Case{0, Status::read}, Case{limit, Status::read}, Case{limit + 1, Status::tooLarge}}) {
        SCOPED_TRACE(c.size);
        std::string bytes(c.size, '\0');
        // Multiplying by 7 runs through all 256 byte values, zero included, so a reader that
        // stopped at a zero byte would fail.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        writeFile(at("file"), bytes);
        const host::WholeFile whole = host::readWholeFile(at("file"), limit);
        EXPECT_EQ(whole.status, c.status);
        EXPECT_TRUE(c.status == Status::read ? whole.bytes == bytes : whole.bytes.empty());
    }
}

TEST_F(FileReading, AReadStopsShortOnlyAtTheEnd) {
    writeFile(at("file"), std::string(10, 'a'));
    host::OsFile file;
    ASSERT_EQ(host::openForReading(at("file"), file), host::OpenResult::opened);
    char buffer[16] = {};
    EXPECT_EQ(host::readFrom(file, buffer, 4), 4);
    // Four of the ten bytes are gone, so asking for 16 gives the 6 left; the next read gives 0,
    // which marks the end.
    EXPECT_EQ(host::readFrom(file, buffer, 16), 6);
    EXPECT_EQ(host::readFrom(file, buffer, 16), 0);
    EXPECT_TRUE(host::closeOsFile(file));
    EXPECT_FALSE(file.isOpen());
}
