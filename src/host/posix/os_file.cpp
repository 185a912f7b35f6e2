/*
 * Works on an open file through the POSIX descriptor kept as its id. Failures are told by the
 * return value with the cause left in errno, so lastOsFileError has to be asked before another
 * system call overwrites it.
 */
#include "host/os_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {
int fdOf(OsFile file) { return static_cast<int>(file.id); }
}  // namespace

// One read may give fewer bytes than asked, so the loop goes on: a result below count means the
// end was reached, and -1 drops the count read before the error.
std::ptrdiff_t readFrom(OsFile file, void* buffer, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fdOf(file), static_cast<char*>(buffer) + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool writeTo(OsFile file, const void* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fdOf(file), static_cast<const char*>(bytes) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is given for lastOsFileError to report.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool closeOsFile(OsFile& file) {
    if (!file.isOpen()) return true;
    const bool ok = ::close(fdOf(file)) == 0;
    file = OsFile{};
    return ok;
}

bool flushOsFileToDisk(OsFile file) { return ::fsync(fdOf(file)) == 0; }

bool sizeOfOsFile(OsFile file, std::uint64_t& size) {
    struct stat info {};
    if (::fstat(fdOf(file), &info) != 0) return false;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

std::string lastOsFileError() { return std::strerror(errno); }

}  // namespace host
