// The folder lock on Windows: a folder cannot be locked itself, so the lock
// is a file in it that only one program may have open at a time (opened
// with no sharing) and that the system deletes when it is closed, however
// the program ends: nothing is left behind. Another holder makes the open
// fail with a sharing violation (or, in the moment its file is being
// deleted, with access denied), and the open is tried again.
#include "host/folder_lock.h"

#include <windows.h>

#include "host/windows/wide_text.h"

namespace host {

namespace {
// Another holder keeps the lock only while it saves: milliseconds.
constexpr int lockTries = 500;
constexpr DWORD lockRetryMs = 10;
constexpr const char* lockFileName = ".piledrop-folder.lock";
}  // namespace

bool lockFolder(const std::string& folder, FolderLock& lock) {
    if (lock.held()) return true;
    const bool here = folder.empty() || folder == ".";
    const char last = here ? '\\' : folder.back();
    const std::string path = here ? std::string(lockFileName)
                                  : folder + (last == '/' || last == '\\' ? "" : "\\") + lockFileName;
    const std::wstring wide = wideOf(path);
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                          nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            lock.folder.id = reinterpret_cast<std::intptr_t>(handle);
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) break;
        // Access is denied for good in a folder the player may not write,
        // where no lock file is there to wait for.
        if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        Sleep(lockRetryMs);
    }
    return false;
}

void unlockFolder(FolderLock& lock) {
    closeOsFile(lock.folder);  // closing deletes the file and gives the lock back
}

}  // namespace host
