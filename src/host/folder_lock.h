// A lock on a folder, shared by every program that takes it on the same
// folder: while one holds it, the others wait. It is held on the folder
// itself, which is never replaced (unlike the files in it), and needs no
// file of its own.
#pragma once
#include <string>

#include "host/os_file.h"

namespace host {

struct FolderLock {
    OsFile folder;  // open while the lock is held
    bool held() const { return folder.isOpen(); }
};

// Waits a few seconds at most for another holder (one stopped halfway
// through its work must not stop this one for good); false when the lock
// could not be had in that time or the folder allows no locks.
bool lockFolder(const std::string& folder, FolderLock& lock);
void unlockFolder(FolderLock& lock);

}  // namespace host
