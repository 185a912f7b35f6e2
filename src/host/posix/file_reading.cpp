#include "host/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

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

}  // namespace host
