// The safe writer on Windows. The temporary file is flushed to the disk
// before it takes the target's place. An existing target is replaced with
// ReplaceFileW, which gives the new file the old one's attributes and
// access rules (what the mode bits are elsewhere); a new one is moved in
// place with MoveFileExW, which replaces and writes through to the disk.
// A file that another program holds open for a moment (a virus scanner, the
// search indexer, a backup) makes the replacement fail with a sharing
// violation: it is tried again for a short while before it counts as a
// failure. The read-only attribute is what keeps a file from being saved
// over, as the owner's write bit is elsewhere.
#include "host/safe_writer.h"

#include <windows.h>

#include <random>

#include "host/paths.h"
#include "host/temporary_names.h"
#include "host/windows/system_error.h"
#include "host/windows/wide_text.h"

namespace host {

namespace {

constexpr int temporaryAttempts = 100;
// Scanners and indexers hold a file for milliseconds; a second is plenty.
constexpr int busyTries = 40;
constexpr DWORD busyRetryMs = 25;

HANDLE handleOf(const OsFile& file) { return reinterpret_cast<HANDLE>(file.id); }

bool fail(Replacement& r, std::string reason) {
    if (r.reason.empty()) r.reason = std::move(reason);
    r.failed = true;
    return false;
}

std::string withError(const std::string& what, DWORD error) { return what + ": " + systemErrorText(error); }

std::uint32_t pickLetter() {
    static std::random_device entropy;
    static std::minstd_rand pick(entropy());
    return static_cast<std::uint32_t>(pick());
}

bool isBusyError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Where a write of path lands: the file itself, or for a symbolic link the
// file it leads to (the link stays). Empty, with the reason, when the link
// leads nowhere.
std::string writeTarget(const std::string& path, std::string& reason) {
    const DWORD attributes = GetFileAttributesW(wideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    const std::string target = resolvedPath(path);
    if (target == path) reason = "cannot follow the link " + path;
    return target == path ? std::string() : target;
}

// A target that may be replaced: none yet, or a disk file without the
// read-only attribute.
bool mayReplace(Replacement& r, bool& exists) {
    const DWORD attributes = GetFileAttributesW(wideOf(r.targetPath).c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
               fail(r, withError("cannot look at " + r.targetPath, error));
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return fail(r, r.targetPath + " is no regular file");
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return fail(r, r.targetPath + " is read-only");
    return true;
}

bool makeTemporaryFile(Replacement& r) {
    const std::string folder = folderOf(r.targetPath);
    const std::string name = nameOf(r.targetPath);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < temporaryAttempts && error == ERROR_FILE_EXISTS; ++attempt) {
        r.temporaryPath = folder + temporaryNameOf(name, pickLetter);
        const HANDLE handle = CreateFileW(wideOf(r.temporaryPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            r.file.id = reinterpret_cast<std::intptr_t>(handle);
            return true;
        }
        error = GetLastError();
    }
    r.temporaryPath.clear();
    return fail(r, withError("cannot write in " + (folder.empty() ? std::string(".") : folder), error));
}

// Whether another program holds the target so that it cannot be replaced
// now (it shares the file but not its deletion): the replacement waits
// without trying, as a failed try may leave a file of its own beside the
// target (Wine's ReplaceFileW does).
DWORD heldByAnother(const std::wstring& target) {
    const HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? error : ERROR_SUCCESS;
    }
    CloseHandle(probe);
    return ERROR_SUCCESS;
}

// The old file's own attributes (hidden, say) on the new one, as the mode
// is kept elsewhere. ReplaceFileW keeps them too, where it does all that it
// is asked; the plain move would not.
void keepAttributes(const std::wstring& temporary, const std::wstring& target) {
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != 0) {
        SetFileAttributesW(temporary.c_str(), attributes & kept);
    }
}

// One try at putting the file in place; the system's error on failure.
// Where ReplaceFileW cannot do it (the target went away, or a file system
// or a Wine that does not do all it asks), a plain move replaces the file:
// without a backup name ReplaceFileW leaves both files under their own
// names whenever it fails.
DWORD replaceOnce(const std::wstring& temporary, const std::wstring& target) {
    if (const DWORD held = heldByAnother(target); held != ERROR_SUCCESS) return held;
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
        return ERROR_SUCCESS;
    }
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ERROR_SUCCESS;
    }
    return GetLastError();
}

}  // namespace

std::string writeTargetOf(const std::string& path, std::string& reason) { return writeTarget(path, reason); }

bool beginReplacing(const std::string& path, Replacement& r) {
    r = Replacement{};
    std::string reason;
    r.targetPath = writeTarget(path, reason);
    if (r.targetPath.empty()) return fail(r, reason);
    bool exists = false;
    return mayReplace(r, exists) && makeTemporaryFile(r);
}

bool writeToReplacement(Replacement& r, const void* bytes, std::size_t count) {
    if (r.failed || !r.file.isOpen()) return fail(r, "cannot write " + r.targetPath);
    if (!writeTo(r.file, bytes, count)) return fail(r, withError("cannot write " + r.targetPath, GetLastError()));
    return true;
}

bool finishReplacement(Replacement& r) {
    if (!r.failed && r.file.isOpen() && !FlushFileBuffers(handleOf(r.file))) {
        fail(r, withError("cannot write " + r.targetPath, GetLastError()));
    }
    const bool opened = r.file.isOpen();
    if (!closeOsFile(r.file) && !r.failed) fail(r, withError("cannot write " + r.targetPath, GetLastError()));
    if (!opened) fail(r, "cannot write " + r.targetPath);
    if (r.failed) {
        abandonReplacement(r);
        return false;
    }
    return true;
}

bool putReplacementInPlace(Replacement& r) {
    if (r.failed || r.file.isOpen() || r.temporaryPath.empty()) return fail(r, "cannot write " + r.targetPath);
    const std::wstring temporary = wideOf(r.temporaryPath), target = wideOf(r.targetPath);
    keepAttributes(temporary, target);
    DWORD error = replaceOnce(temporary, target);
    for (int attempt = 1; attempt < busyTries && isBusyError(error); ++attempt) {
        Sleep(busyRetryMs);
        error = replaceOnce(temporary, target);
    }
    if (error != ERROR_SUCCESS) {
        fail(r, withError("cannot replace " + r.targetPath, error));
        if (!r.keepWhenNotPlaced) abandonReplacement(r);
        return false;
    }
    r.temporaryPath.clear();
    return true;
}

void abandonReplacement(Replacement& r) {
    closeOsFile(r.file);
    if (!r.temporaryPath.empty()) DeleteFileW(wideOf(r.temporaryPath).c_str());
    r.temporaryPath.clear();
}

void removeUnfinishedReplacements(const std::string& folder, std::span<const std::string_view> names) {
    const std::string prefix = folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + "\\";
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(wideOf((prefix.empty() ? std::string(".\\") : prefix) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string entryName = utf8OfWide(entry.cFileName);
        bool ours = false;
        for (const std::string_view name : names) ours = ours || isTemporaryFileOf(entryName, name);
        const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if (ours && (entry.dwFileAttributes & notPlain) == 0) DeleteFileW(wideOf(prefix + entryName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

}  // namespace host
