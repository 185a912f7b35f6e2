#include "pc/folder_lock.h"

#include "host/folder_lock.h"
#include "host/safe_writer.h"
#include "pc/files.h"
#include "pc/replay.h"
#include "pc/replay_files.h"

namespace {

struct FolderLockState {
    host::FolderLock folder;     // the game folder's own lock
    bool storageLocked = false;  // the browser's own lock is held too
};
FolderLockState folderLock;

uint16_t lockFolderOnDisk(std::span<const std::string_view> ownFiles) {
    if (folderLock.folder.held() || folderLock.storageLocked) return 0;  // held already
    bool held = host::lockFolder(".", folderLock.folder);
    if (files.lockStorage != nullptr) {
        if (!files.lockStorage()) {
            unlockFolder();
            return 1;
        }
        folderLock.storageLocked = true;
        held = true;
    }
    // No copy is writing any of these files while the lock is held: what
    // an interrupted save left is completed or cleared away.
    if (held) host::finishInterruptedReplacements(".", ownFiles);
    return 0;
}

}  // namespace

uint16_t lockFolder(std::span<const std::string_view> ownFiles) {
    if (replayPlaying()) return playLockFolder();
    const uint16_t result = lockFolderOnDisk(ownFiles);
    if (replayRecording()) recordLockFolder(result);
    return result;
}

void unlockFolder() {
    discardWaitingFiles();
    if (folderLock.storageLocked && files.unlockStorage != nullptr) files.unlockStorage();
    folderLock.storageLocked = false;
    host::unlockFolder(folderLock.folder);
}
