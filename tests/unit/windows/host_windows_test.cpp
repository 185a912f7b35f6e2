// What the host does on Windows alone: paths with drive letters and shares,
// folder names outside every code page, the read-only attribute, files that
// another program holds open, pipes and devices, the folder lock as a file
// that leaves nothing behind, the known folders, and the requests to end
// that Windows sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "host/file_reading.h"
#include "host/folder_lock.h"
#include "host/paths.h"
#include "host/quit_signals.h"
#include "host/safe_writer.h"
#include "host/user_folders.h"
#include "host/utf8_path.h"
#include "sim_runner.h"

namespace fs = std::filesystem;

namespace {

class WindowsHost : public ::testing::Test {
protected:
    ScratchDir scratch;
    const std::string dir = scratch.path();
    std::string at(const std::string& name) const { return dir + "\\" + name; }
};

std::wstring wide(const std::string& utf8) { return systemPath(utf8).wstring(); }

// Another program's hold on a file: opened with the given sharing, let go
// after heldFor.
class HeldOpen {
public:
    HeldOpen(const std::string& path, DWORD sharing)
        : handle_(CreateFileW(wide(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() { release(); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    void releaseAfter(std::chrono::milliseconds wait) {
        letGo_ = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            release();
        });
    }
    void join() {
        if (letGo_.joinable()) letGo_.join();
    }

private:
    HANDLE handle_;
    std::thread letGo_;
};

}  // namespace

TEST(WindowsPaths, DrivesSharesAndBothSeparators) {
    struct Case {
        const char* path;
        bool absolute;  // host::isAbsolutePath: names its place wholly
        bool rooted;    // isRootedPath: taken as it is, not from a folder
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Games\\PILEDROP.CFG", true, true, "C:\\Games\\", "PILEDROP.CFG"},
        {"C:/Games/PILEDROP.CFG", true, true, "C:/Games/", "PILEDROP.CFG"},
        {"\\\\server\\share\\x.txt", true, true, "\\\\server\\share\\", "x.txt"},
        {"\\on\\this\\drive.txt", false, true, "\\on\\this\\", "drive.txt"},
        {"C:relative.txt", false, true, "C:", "relative.txt"},  // drive C's own current folder
        {"scripts\\a.script", false, false, "scripts\\", "a.script"},
        {"a.script", false, false, "", "a.script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host::isAbsolutePath(c.path), c.absolute);
        EXPECT_EQ(isRootedPath(c.path), c.rooted);
        EXPECT_EQ(host::folderOf(c.path), c.folder);
        EXPECT_EQ(host::nameOf(c.path), c.name);
    }
}

// Every call takes UTF-8 and hands the system wide characters: a name
// outside the ANSI code page is the same name on the disk.
TEST_F(WindowsHost, NamesOutsideTheCodePageAreKept) {
    const std::string folder = at("run-\xE6\x97\xA5\xE6\x9C\xAC\\\xC3\xA9t\xC3\xA9");  // "run-日本\été"
    std::string reason;
    ASSERT_TRUE(host::makeFolders(folder, reason)) << reason;
    EXPECT_TRUE(fs::is_directory(systemPath(folder)));
    const std::string file = folder + "\\PILEDROP.HI2";
    ASSERT_TRUE(host::replaceWhole(file, std::string("\x0A\0\r\n", 4), reason)) << reason;
    ASSERT_TRUE(host::replaceWhole(file, std::string("\x0A\0\0\0", 4), reason)) << reason;
    const host::WholeFile whole = host::readWholeFile(file, 100);
    EXPECT_EQ(whole.status, host::WholeFile::Status::read);
    EXPECT_EQ(whole.bytes, std::string("\x0A\0\0\0", 4)) << "bytes as they are, no line ending added";
    EXPECT_TRUE(reserveNewFile(folder + "\\shot.png"));
    EXPECT_FALSE(reserveNewFile(folder + "\\shot.png")) << "a name already taken";
    EXPECT_EQ(host::resolvedPath(folder).substr(host::resolvedPath(folder).size() - 10), folder.substr(folder.size() - 10));
}

// The read-only attribute keeps a file from being saved over; the
// replacement keeps the old file's other attributes.
TEST_F(WindowsHost, TheReadOnlyAttributeKeepsAFileAndOthersStay) {
    const std::string file = at("PILEDROP.CFG");
    writeFile(file, "old");
    ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
    std::string reason;
    EXPECT_FALSE(host::replaceWhole(file, "new", reason));
    EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
    EXPECT_EQ(readFile(file), "old");
    ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(host::replaceWhole(file, "new", reason)) << reason;
    EXPECT_EQ(readFile(file), "new");
    EXPECT_NE(GetFileAttributesW(wide(file).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the hidden file stays hidden";
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "PILEDROP.CFG");
}

// A scanner or an indexer holds a file for a moment: the save waits for it.
// One held for good fails, and leaves the old file and nothing beside it.
TEST_F(WindowsHost, AFileHeldOpenByAnotherProgramIsWaitedForAWhile) {
    const std::string file = at("PILEDROP.HI2");
    writeFile(file, "old");
    std::string reason;
    {
        HeldOpen scanner(file, FILE_SHARE_READ);
        ASSERT_TRUE(scanner.held());
        scanner.releaseAfter(std::chrono::milliseconds(200));
        EXPECT_TRUE(host::replaceWhole(file, "new", reason)) << reason;
        scanner.join();
    }
    EXPECT_EQ(readFile(file), "new");
    {
        HeldOpen forGood(file, FILE_SHARE_READ);
        ASSERT_TRUE(forGood.held());
        EXPECT_FALSE(host::replaceWhole(file, "newer", reason));
        EXPECT_NE(reason.find("PILEDROP.HI2"), std::string::npos) << reason;
    }
    EXPECT_EQ(readFile(file), "new");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "PILEDROP.HI2");
}

// A pipe nobody writes to and a device: looked at, never read, never
// waited for.
TEST_F(WindowsHost, PipesAndDevicesAreNoFiles) {
    const std::string pipeName = "\\\\.\\pipe\\piledrop-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeW(wide(pipeName).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 4, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    for (const std::string& path : {pipeName, std::string("NUL"), std::string("\\\\.\\NUL")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(host::readWholeFile(path, 1024).status, host::WholeFile::Status::notAFile);
    }
    CloseHandle(pipe);
}

// The lock is a file only one holder may have open; closing it deletes it,
// so an unlocked folder holds nothing of it.
TEST_F(WindowsHost, TheFolderLockIsHeldByOneAndLeavesNothing) {
    host::FolderLock first, second;
    ASSERT_TRUE(host::lockFolder(dir, first));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(host::lockFolder(dir, second)) << "held by the first";
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << "waited a while for it";
    host::unlockFolder(first);
    EXPECT_TRUE(fs::is_empty(dir));
    ASSERT_TRUE(host::lockFolder(dir, second));
    host::unlockFolder(second);
    EXPECT_TRUE(fs::is_empty(dir));
}

// Settings roam with the player; data and pictures stay on this computer.
TEST(WindowsFolders, FromTheKnownFolders) {
    const std::string config = host::configFolder(), data = host::dataFolder(), home = host::homeFolder();
    for (const std::string& folder : {config, data, home}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(host::isAbsolutePath(folder));
        EXPECT_TRUE(host::isFolder(folder));
    }
    EXPECT_NE(config, data);
    EXPECT_NE(config.find("Roaming"), std::string::npos) << config;
    EXPECT_NE(data.find("Local"), std::string::npos) << data;
    const std::string pictures = host::picturesFolder();
    EXPECT_TRUE(pictures.empty() || host::isFolder(pictures)) << pictures;
}

// The end of the session and a request to close (what "taskkill" without
// /F sends) each set the flag, as Ctrl+C does (host_quit_signals_test); the program goes on and leaves its
// own way, saving what it must.
TEST(WindowsQuitRequests, EachSetsTheFlagAndTheProgramGoesOn) {
    // Only a desktop has windows (Wine without a display has none): without
    // one there is no session to end and nothing to close.
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr) GTEST_SKIP() << "no desktop: tests/windows runs this on one";
    DestroyWindow(probe);
    static volatile std::sig_atomic_t asked = 0;
    host::catchQuitSignals(asked);
    HWND watch = nullptr;
    for (int i = 0; i < 200 && watch == nullptr; ++i) {
        watch = FindWindowW(L"PiledropSessionWatch", nullptr);
        if (watch == nullptr) Sleep(10);
    }
    ASSERT_NE(watch, nullptr) << "no window listens for the end of the session";
    for (const UINT message : {static_cast<UINT>(WM_QUERYENDSESSION), static_cast<UINT>(WM_CLOSE)}) {
        SCOPED_TRACE(message);
        asked = 0;
        SendMessageW(watch, message, 0, 0);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(IsWindow(watch)) << "it keeps listening";
    }
}
