// Reading outside files on Windows: by wide-character path, shared with
// other readers and writers, and only what the system calls a disk file
// (CreateFileW opens devices such as CON or COM1 and pipes as well, which
// may never end or never answer).
#include "host/file_reading.h"

#include <windows.h>

#include "host/windows/system_error.h"
#include "host/windows/wide_text.h"

namespace host {

namespace {

bool isMissingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH;
}

}  // namespace

OpenResult openForReading(const std::string& path, OsFile& file, std::string* reason) {
    file = OsFile{};
    const std::wstring wide = wideOf(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return OpenResult::notAFile;
    }
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissingError(error)) return OpenResult::missing;
        if (reason != nullptr) *reason = systemErrorText(error);
        return OpenResult::unreadable;
    }
    // Opened for overlapped use, so that not even a pipe can make the open
    // wait; a disk file is then opened anew for plain reads.
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    if (type != FILE_TYPE_DISK) return OpenResult::notAFile;
    const HANDLE plain = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (plain == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissingError(error)) return OpenResult::missing;
        if (reason != nullptr) *reason = systemErrorText(error);
        return OpenResult::unreadable;
    }
    if (GetFileType(plain) != FILE_TYPE_DISK) {
        CloseHandle(plain);
        return OpenResult::notAFile;
    }
    file.id = reinterpret_cast<std::intptr_t>(plain);
    return OpenResult::opened;
}

}  // namespace host
