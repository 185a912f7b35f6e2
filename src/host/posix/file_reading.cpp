#include "host/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {
constexpr std::size_t readChunk = 64 * 1024;
}  // namespace

OpenResult openForReading(const std::string& path, OsFile& file, std::string* reason) {
    file = OsFile{};
    // Without waiting: a plain open of a pipe waits for a writer for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return OpenResult::missing;
        // Some things that are no file cannot even be opened (a socket).
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return OpenResult::notAFile;
        if (reason != nullptr) *reason = std::strerror(error);
        return OpenResult::unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return OpenResult::notAFile;
    }
    // A regular file never waits; its reads are plain ones from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.id = fd;
    return OpenResult::opened;
}

WholeFile readWholeFile(const std::string& path, std::size_t largest) {
    WholeFile whole;
    OsFile file;
    switch (openForReading(path, file, &whole.reason)) {
        case OpenResult::opened: break;
        case OpenResult::missing: whole.status = WholeFile::Status::missing; return whole;
        case OpenResult::notAFile: whole.status = WholeFile::Status::notAFile; return whole;
        case OpenResult::unreadable: whole.status = WholeFile::Status::unreadable; return whole;
    }
    struct stat info {};
    if (::fstat(static_cast<int>(file.id), &info) == 0 && static_cast<std::size_t>(info.st_size) > largest) {
        closeOsFile(file);
        whole.status = WholeFile::Status::tooLarge;
        return whole;
    }
    // Read up to one byte past the limit, which tells a file that grew
    // past it while it was read.
    std::size_t got = 0;
    for (;;) {
        const std::size_t room = std::min<std::size_t>(largest + 1 - got, readChunk);
        whole.bytes.resize(got + room);
        const std::ptrdiff_t n = readFrom(file, whole.bytes.data() + got, room);
        if (n < 0) {
            whole.reason = std::strerror(errno);
            closeOsFile(file);
            whole.bytes.clear();
            whole.status = WholeFile::Status::unreadable;
            return whole;
        }
        got += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < room || got > largest) break;
    }
    closeOsFile(file);
    if (got > largest) {
        whole.bytes.clear();
        whole.status = WholeFile::Status::tooLarge;
        return whole;
    }
    whole.bytes.resize(got);
    whole.status = WholeFile::Status::read;
    return whole;
}

}  // namespace host
