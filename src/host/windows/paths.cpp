// Paths on Windows: either separator, drive letters and network shares;
// folders looked at and made through wide-character calls.
#include "host/paths.h"

#include <windows.h>

#include <vector>

#include "host/windows/system_error.h"
#include "host/windows/wide_text.h"

namespace host {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Where the last part of path starts: after its last separator, or after a
// drive's "C:".
std::size_t lastPartAt(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) return slash + 1;
    // With no separator, "C:save.dat" splits at 2 into "C:" and "save.dat"; a bare "save.dat"
    // splits at 0 and has an empty folder.
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// "\\?\" and "\\?\UNC\" that the system puts before a final path.
std::string withoutLongPrefix(std::string path) {
    // The longer prefix is tested first because the shorter one matches it too.
    // "\\?\UNC\server\share" becomes "\\server\share", and "\\?\C:\games" becomes "C:\games".
    if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
    if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
    return path;
}

}  // namespace

std::string currentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return ".";
    std::wstring here(size, L'\0');
    const DWORD n = GetCurrentDirectoryW(size, here.data());
    // The first call counts the ending null, while a successful second one does not. A result of
    // size or more means the folder changed to a longer one between the calls.
    if (n == 0 || n >= size) return ".";
    here.resize(n);
    return utf8OfWide(here);
}

std::string resolvedPath(const std::string& path) {
    // No access rights are asked for, as only the name is wanted, and FILE_FLAG_BACKUP_SEMANTICS
    // lets folders be opened too. Any failure returns path unchanged, which the safe writer takes
    // as a link it cannot follow.
    const HANDLE handle = CreateFileW(wideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small, n is the size needed, so one larger try follows; if that does
    // not fit either, the path is returned as given.
    if (n >= final.size()) {
        final.resize(n + 1);
        n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(handle);
    if (n == 0 || n >= final.size()) return path;
    final.resize(n);
    return withoutLongPrefix(utf8OfWide(final));
}

bool isAbsolutePath(const std::string& path) {
    // "C:\..." or "C:/...", and "\\server\share\..." (or "//...").
    if (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) return true;
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

// The ending separator stays, so folderOf and nameOf joined give path again, and the safe writer
// can append a temporary name directly.
std::string folderOf(const std::string& path) { return path.substr(0, lastPartAt(path)); }

std::string nameOf(const std::string& path) { return path.substr(lastPartAt(path)); }

bool isFolder(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isRegularFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    // A link is not regular here, even when it leads to a plain file; a missing path gives false
    // too.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & notPlain) == 0;
}

bool makeFolders(const std::string& path, std::string& reason) {
    // Each folder from the first below the root ("C:\", "\\server\share\").
    std::size_t from = 1;
    if (path.size() >= 2 && path[1] == ':') from = 3;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        const std::size_t share = path.find_first_of("/\\", 2);
        // In "\\server\share\a" the separators after the server and the share are at 8 and 14, so
        // the first part tried is "\\server\share", which CreateDirectoryW could not make.
        from = share == std::string::npos ? path.size() : path.find_first_of("/\\", share + 1);
        if (from == std::string::npos) from = path.size();
    }
    // Runs up to path.size() itself, so that a last part without an ending separator is made as
    // well.
    for (std::size_t at = from; at <= path.size(); ++at) {
        if (at != path.size() && !isSeparator(path[at])) continue;
        const std::string part = path.substr(0, at);
        if (part.empty() || isFolder(part)) continue;
        // Another program may make the folder after isFolder looked, which is no failure. A file
        // of that name gives the same error and is caught by the check after the loop.
        if (!CreateDirectoryW(wideOf(part).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            reason = "cannot make " + part + ": " + systemErrorText(GetLastError());
            return false;
        }
    }
    if (!isFolder(path)) {
        reason = "cannot make " + path + ": it is no folder";
        return false;
    }
    return true;
}

// A symbolic link is removed itself, not the file it leads to.
bool removeFile(const std::string& path) { return DeleteFileW(wideOf(path).c_str()) != 0; }

}  // namespace host
