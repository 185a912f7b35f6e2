#include "host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace {
// Another holder keeps the lock only while it saves: milliseconds.
constexpr int lockTries = 500;
constexpr long lockRetryNs = 10'000'000;
}  // namespace

bool lockFolder(const std::string& folder, FolderLock& lock) {
    if (lock.held()) return true;
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock.folder.id = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here
        const timespec pause{0, lockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    return false;
}

void unlockFolder(FolderLock& lock) {
    closeOsFile(lock.folder);  // closing gives the lock back
}

}  // namespace host
