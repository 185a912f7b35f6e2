// Files of the game: plain names in the current directory. Data files may
// also come from the data folders. A file being written goes to a temporary
// file in the same folder and takes the target's place only once it has been
// flushed whole, so a failed or interrupted save leaves the old file intact.
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileState files;

namespace {

struct OpenFile {
    std::FILE* stream = nullptr;
    bool writing = false;
    bool failed = false;        // a write went wrong: never put it in place
    std::string name;           // the game's name for it
    std::string temporaryPath;  // where a write goes until closeFile
};

std::array<OpenFile, 4> openFiles;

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

// Only a regular file opens: a folder of that name is as good as missing.
std::FILE* openRegularFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    struct stat info {};
    if (::fstat(::fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

std::FILE* openForReading(const std::string& name) {
    if (std::FILE* f = openRegularFile(name)) return f;
    if (!isDataFile(name)) return nullptr;
    for (const std::string& dir : files.dataDirs) {
        if (std::FILE* f = openRegularFile(dir + "/" + name)) return f;
    }
    return nullptr;
}

void discard(OpenFile& f) {
    if (f.stream != nullptr) std::fclose(f.stream);
    if (f.writing && !f.temporaryPath.empty()) ::unlink(f.temporaryPath.c_str());
    f = OpenFile{};
}

}  // namespace

uint16_t openRead(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name)) return 1;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return 1;
    std::FILE* stream = openForReading(name);
    if (stream == nullptr) return 1;
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{stream, false, false, name, {}};
    handle = slot;
    return 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name) || files.failWriteName == name) return 1;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return 1;
    std::string temporary = std::string(".") + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return 1;
    ::fchmod(fd, 0644);
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return 1;
    }
    openFiles[static_cast<std::size_t>(slot)] = OpenFile{stream, true, false, name, temporary};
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
    if (ok) ok = std::rename(f->temporaryPath.c_str(), f->name.c_str()) == 0;
    if (!ok) {
        ::unlink(f->temporaryPath.c_str());
    } else if (const int dir = ::open(".", O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);  // the rename itself reaches the disk
        ::close(dir);
    }
    if (ok && files.afterSave != nullptr) ok = files.afterSave(f->name.c_str());
    *f = OpenFile{};
    return ok ? 0 : 1;
}

void abandonOpenFiles() {
    for (OpenFile& f : openFiles) {
        if (f.stream != nullptr) discard(f);
    }
}
