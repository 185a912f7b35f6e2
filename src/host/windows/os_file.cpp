// A file of the game's host is a HANDLE; the invalid handle is -1, as the
// closed OsFile is.
#include "host/os_file.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/system_error.h"

namespace host {

namespace {
HANDLE handleOf(OsFile file) { return reinterpret_cast<HANDLE>(file.id); }
// ReadFile and WriteFile move at most 4 GiB less one at a time.
constexpr std::size_t largestMove = 1U << 30;
}  // namespace

std::ptrdiff_t readFrom(OsFile file, void* buffer, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        DWORD n = 0;
        const DWORD asked = static_cast<DWORD>(std::min(count - got, largestMove));
        if (!ReadFile(handleOf(file), static_cast<char*>(buffer) + got, asked, &n, nullptr)) {
            if (GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer is gone: the end
            return -1;
        }
        if (n == 0) break;
        got += n;
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool writeTo(OsFile file, const void* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        DWORD n = 0;
        const DWORD asked = static_cast<DWORD>(std::min(count - done, largestMove));
        if (!WriteFile(handleOf(file), static_cast<const char*>(bytes) + done, asked, &n, nullptr)) return false;
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += n;
    }
    return true;
}

bool closeOsFile(OsFile& file) {
    if (!file.isOpen()) return true;
    const bool ok = CloseHandle(handleOf(file)) != 0;
    file = OsFile{};
    return ok;
}

bool flushOsFileToDisk(OsFile file) { return FlushFileBuffers(handleOf(file)) != 0; }

bool sizeOfOsFile(OsFile file, std::uint64_t& size) {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(handleOf(file), &bytes)) return false;
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
}

std::string lastOsFileError() { return systemErrorText(GetLastError()); }

}  // namespace host
