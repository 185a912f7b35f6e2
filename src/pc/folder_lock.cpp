#include "pc/folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pc/files.h"

namespace {

struct FolderLockState {
    int folder = -1;            // the folder, open while it is locked
    bool storageLocked = false; // the browser's own lock is held too
};
FolderLockState folderLock;

// Another copy holds the lock only while it saves: milliseconds. A copy
// stopped in the middle of a save must not stop this one for good.
constexpr int lockTries = 500;
constexpr long lockRetryNs = 10'000'000;

bool takeFolderLock() {
    folderLock.folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock.folder < 0) return false;
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        if (::flock(folderLock.folder, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here: go on without
        const timespec pause{0, lockRetryNs};
        ::nanosleep(&pause, nullptr);
    }
    ::close(folderLock.folder);
    folderLock.folder = -1;
    return false;
}

// Only regular files named as createFile names its temporary files.
void removeUnfinishedSaves(std::span<const std::string_view> ownFiles) {
    DIR* dir = ::opendir(".");
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool ours = std::any_of(ownFiles.begin(), ownFiles.end(),
                                      [name](std::string_view own) { return isTemporaryFileOf(name, own); });
        struct stat info {};
        if (ours && ::lstat(entry->d_name, &info) == 0 && S_ISREG(info.st_mode)) ::unlink(entry->d_name);
    }
    ::closedir(dir);
}

}  // namespace

uint16_t lockFolder(std::span<const std::string_view> ownFiles) {
    if (folderLock.folder >= 0 || folderLock.storageLocked) return 0;  // held already
    bool held = takeFolderLock();
    if (files.lockStorage != nullptr) {
        if (!files.lockStorage()) {
            unlockFolder();
            return 1;
        }
        folderLock.storageLocked = true;
        held = true;
    }
    if (held) removeUnfinishedSaves(ownFiles);
    return 0;
}

void unlockFolder() {
    discardWaitingFiles();
    if (folderLock.storageLocked && files.unlockStorage != nullptr) files.unlockStorage();
    folderLock.storageLocked = false;
    if (folderLock.folder >= 0) ::close(folderLock.folder);  // closing gives the lock back
    folderLock.folder = -1;
}
