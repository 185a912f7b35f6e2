// Reading outside files on Windows: by wide-character path, shared with
// other readers and writers, and only what the system calls a disk file
// (CreateFileW opens devices such as CON or COM1 and pipes as well, which
// may never end or never answer).
#include "host/file_reading.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/system_error.h"
#include "host/windows/wide_text.h"

namespace host {

namespace {

constexpr std::size_t readChunk = 64 * 1024;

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

WholeFile readWholeFile(const std::string& path, std::size_t largest) {
    WholeFile whole;
    OsFile file;
    switch (openForReading(path, file, &whole.reason)) {
        case OpenResult::opened: break;
        case OpenResult::missing: whole.status = WholeFile::Status::missing; return whole;
        case OpenResult::notAFile: whole.status = WholeFile::Status::notAFile; return whole;
        case OpenResult::unreadable: whole.status = WholeFile::Status::unreadable; return whole;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(reinterpret_cast<HANDLE>(file.id), &size) && static_cast<unsigned long long>(size.QuadPart) > largest) {
        closeOsFile(file);
        whole.status = WholeFile::Status::tooLarge;
        return whole;
    }
    // Up to one byte past the limit, which tells a file that grew past it
    // while it was read.
    std::size_t got = 0;
    for (;;) {
        const std::size_t room = std::min<std::size_t>(largest + 1 - got, readChunk);
        whole.bytes.resize(got + room);
        const std::ptrdiff_t n = readFrom(file, whole.bytes.data() + got, room);
        if (n < 0) {
            whole.reason = systemErrorText(GetLastError());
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
