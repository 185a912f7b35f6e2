// Files of the game: plain names in the current directory. Data files may
// also come from the data folders. A file being written goes to a temporary
// file in its target's folder and takes the target's place only once it has
// been flushed whole, so a failed or interrupted save leaves the old file
// intact.
#include "pc/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/folder_lock.h"

FileState files;

namespace {

struct OpenFile {
    std::FILE* stream = nullptr;
    bool writing = false;
    bool failed = false;        // a write went wrong: never put it in place
    std::string name;           // the game's name for it
    std::string temporaryPath;  // where a write goes until it is put in place
    std::string targetPath;     // what it replaces: the name, or a link's target
};

// A written file, flushed and closed, waiting to be put in place.
struct WaitingFile {
    std::string name;
    std::string temporaryPath;
    std::string targetPath;
};

std::array<OpenFile, 4> openFiles;
std::vector<WaitingFile> waitingFiles;

constexpr int mostLinksFollowed = 40;  // as the system's own limit
constexpr mode_t newFileMode = 0666;   // less what the umask takes away
constexpr std::size_t temporaryTail = 6;  // letters or digits after the name

// Names are single plain names: no folders, nothing that leaves the directory.
bool plainName(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    const std::string n(name);
    if (n == "." || n == "..") return false;
    return n.find_first_of("/\\") == std::string::npos && n.size() <= 64;
}

FileHandle freeSlot() {
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (openFiles[i].stream == nullptr) return static_cast<FileHandle>(i);
    }
    return noFile;
}

OpenFile* fileOf(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= openFiles.size()) return nullptr;
    OpenFile& f = openFiles[static_cast<std::size_t>(handle)];
    return f.stream == nullptr ? nullptr : &f;
}

bool isDataFile(const std::string& name) {
    return std::find(files.dataFiles.begin(), files.dataFiles.end(), name) != files.dataFiles.end();
}

// The folder part of a path, with its "/" ("" for a plain name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

struct Opened {
    std::FILE* stream = nullptr;
    uint16_t result = fileMissing;
};

// Opens without waiting (a pipe or a device would block a plain open for
// good), then looks at what was opened: only a regular file counts. One that
// is there but cannot be opened (no read permission, a loop of links) is
// unreadable; only "no such file" is missing.
Opened openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        struct stat info {};
        const bool notAFile = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
        return {nullptr, notAFile ? fileMissing : fileUnreadable};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        ::close(fd);
        return {nullptr, fileUnreadable};
    }
    return {stream, 0};
}

// The current directory first; a data file that is missing there is looked
// for in the data folders.
Opened openForReading(const std::string& name) {
    Opened here = openRegularFile(name);
    if (here.result != fileMissing || !isDataFile(name)) return here;
    for (const std::string& dir : files.dataDirs) {
        Opened there = openRegularFile(dir + "/" + name);
        if (there.result != fileMissing) return there;
    }
    return here;
}

// Where a write of name lands: the file itself or, for a symbolic link, the
// file the links lead to, so that the link stays and its target is saved.
// Empty when the links cannot be followed.
std::string writeTarget(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? path : std::string{};
        if (!S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : folderOf(path) + target;
    }
    return {};
}

// A new file of its own in folder, named "." name "." and six letters or
// digits, made with the mode the umask gives; -1 when none can be made.
int makeTemporaryFile(const std::string& folder, const char* name, std::string& path) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device entropy;
    static std::minstd_rand pick(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "." + name + ".";
        for (std::size_t i = 0; i < temporaryTail; ++i) path += letters[pick() % letters.size()];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the written file the old file's mode, or refuses (false) to replace
// a target that is no regular file or that its owner may not write. The
// mode decides, so the rule holds for root too, whom access checks let
// through. A new file keeps the mode it was made with.
bool modeForReplacing(const std::string& target, int fd) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return errno == ENOENT;
    if (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0) return false;
    // Owner and group are kept where the system lets us (before the mode: a
    // change of owner clears its special bits); elsewhere the file is ours.
    [[maybe_unused]] const int ownerKept = ::fchown(fd, old.st_uid, old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The folder of path reaches the disk with its entries (a rename in it).
void syncFolderOf(const std::string& path) {
    const std::string folder = folderOf(path);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

void discard(OpenFile& f) {
    if (f.stream != nullptr) std::fclose(f.stream);
    if (f.writing && !f.temporaryPath.empty()) ::unlink(f.temporaryPath.c_str());
    f = OpenFile{};
}

}  // namespace

bool isTemporaryFileOf(std::string_view entry, std::string_view name) {
    const std::size_t prefix = name.size() + 2;  // "." name "."
    if (entry.size() != prefix + temporaryTail || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[prefix - 1] != '.') {
        return false;
    }
    const std::string_view tail = entry.substr(prefix);
    return std::all_of(tail.begin(), tail.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

uint16_t openRead(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name)) return fileMissing;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return fileUnreadable;
    const Opened opened = openForReading(name);
    if (opened.stream == nullptr) return opened.result;
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{opened.stream, false, false, name, {}, {}};
    handle = slot;
    return 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name) || files.failWriteName == name) return 1;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return 1;
    const std::string target = writeTarget(name);
    if (target.empty()) return 1;
    std::string temporary;
    const int fd = makeTemporaryFile(folderOf(target), name, temporary);
    if (fd < 0) return 1;
    std::FILE* stream = modeForReplacing(target, fd) ? ::fdopen(fd, "wb") : nullptr;
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return 1;
    }
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{stream, true, false, name, temporary, target};
    handle = slot;
    return 0;
}

uint16_t readBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved) {
    moved = 0;
    OpenFile* f = fileOf(handle);
    if (f == nullptr || f->writing || files.failReadName == f->name) return 1;
    const std::size_t got = std::fread(buffer, 1, count, f->stream);
    if (std::ferror(f->stream)) return 1;
    moved = static_cast<uint16_t>(got);
    files.bytesMoved = moved;
    return 0;
}

uint16_t writeBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved) {
    moved = 0;
    OpenFile* f = fileOf(handle);
    if (f == nullptr || !f->writing) return 1;
    if (files.failWriteName == f->name) {
        f->failed = true;
        return 1;
    }
    const std::size_t put = std::fwrite(buffer, 1, count, f->stream);
    moved = static_cast<uint16_t>(put);
    files.bytesMoved = moved;
    // A short write (a full disk) would leave a cut file: it is a failure.
    if (put != count || std::ferror(f->stream)) {
        f->failed = true;
        return 1;
    }
    return 0;
}

uint16_t closeFile(FileHandle handle) {
    OpenFile* f = fileOf(handle);
    if (f == nullptr) return 1;
    if (!f->writing) {
        std::fclose(f->stream);
        *f = OpenFile{};
        return 0;
    }
    bool ok = !f->failed && std::fflush(f->stream) == 0 && ::fsync(::fileno(f->stream)) == 0;
    ok = std::fclose(f->stream) == 0 && ok;
    f->stream = nullptr;
    if (ok) {
        waitingFiles.push_back({f->name, f->temporaryPath, f->targetPath});
    } else {
        ::unlink(f->temporaryPath.c_str());
    }
    *f = OpenFile{};
    return ok ? 0 : 1;
}

uint16_t putInPlace(const char* name) {
    const auto waiting = std::find_if(waitingFiles.rbegin(), waitingFiles.rend(),
                                      [name](const WaitingFile& w) { return w.name == name; });
    if (waiting == waitingFiles.rend()) return 1;
    const WaitingFile w = *waiting;
    waitingFiles.erase(std::next(waiting).base());
    if (std::rename(w.temporaryPath.c_str(), w.targetPath.c_str()) != 0) {
        ::unlink(w.temporaryPath.c_str());
        return 1;
    }
    syncFolderOf(w.targetPath);
    if (files.afterSave != nullptr && !files.afterSave(name)) return 1;
    return 0;
}

void discardWaitingFiles() {
    for (const WaitingFile& w : waitingFiles) ::unlink(w.temporaryPath.c_str());
    waitingFiles.clear();
}

void abandonOpenFiles() {
    for (OpenFile& f : openFiles) {
        if (f.stream != nullptr) discard(f);
    }
    unlockFolder();
}
