#include "host/safe_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "host/paths.h"
#include "host/temporary_names.h"

namespace host {

namespace {

constexpr int mostLinksFollowed = 40;  // as the system's own limit
constexpr mode_t newFileMode = 0666;   // less what the umask takes away
constexpr int temporaryAttempts = 100;

int fdOf(const OsFile& file) { return static_cast<int>(file.id); }

std::string withError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool fail(Replacement& r, std::string reason) {
    if (r.reason.empty()) r.reason = std::move(reason);
    r.failed = true;
    return false;
}

std::uint32_t pickLetter() {
    static std::random_device entropy;
    static std::minstd_rand pick(entropy());
    return static_cast<std::uint32_t>(pick());
}

// A link is followed only when whoever runs the game made it, or the owner
// of the folder it is in did: in a folder others may write to, anyone else
// could have planted it to make the save overwrite a file of the player's
// choosing. (The system applies this rule to links in shared folders, but
// only when it follows them itself; here the links are followed by hand.)
bool mayFollow(const std::string& link, const struct stat& info, std::string& reason) {
    if (info.st_uid == ::geteuid()) return true;
    const std::string folder = folderOf(link);
    struct stat folderInfo {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) == 0 && folderInfo.st_uid == info.st_uid) {
        return true;
    }
    reason = link + " is a link made by neither the player nor the owner of its folder; it is not followed";
    return false;
}

// Where a write of path lands: the file itself or, for a symbolic link, the
// file the links lead to, so that the link stays and its target is saved.
// Empty, with the reason, when the links cannot or may not be followed.
std::string writeTarget(const std::string& path, std::string& reason) {
    std::string at = path;
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (errno == ENOENT) return at;
            reason = withError("cannot look at " + at, errno);
            return {};
        }
        if (!S_ISLNK(info.st_mode)) return at;
        if (!mayFollow(at, info, reason)) return {};
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            reason = "cannot follow the link " + at;
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        at = isAbsolutePath(target) ? target : folderOf(at) + target;
    }
    reason = withError("cannot follow the links of " + path, ELOOP);
    return {};
}

// A target that may be replaced: none yet, or a regular file that its owner
// may write. The mode decides, so the rule holds for root too, whom the
// system's own checks let through.
// The refusals name the path as the caller gave it, and where its links
// lead.
bool mayReplace(Replacement& r, const std::string& path, struct stat& old, bool& exists) {
    const std::string shown = path == r.targetPath ? path : path + " (a link to " + r.targetPath + ")";
    exists = ::stat(r.targetPath.c_str(), &old) == 0;
    if (!exists) return errno == ENOENT || fail(r, withError("cannot look at " + shown, errno));
    if (!S_ISREG(old.st_mode)) return fail(r, shown + " is no regular file");
    if ((old.st_mode & S_IWUSR) == 0) return fail(r, shown + " is read-only");
    return true;
}

// A new file of its own beside the target, made with the mode the umask
// gives.
bool makeTemporaryFile(Replacement& r) {
    const std::string folder = folderOf(r.targetPath);
    const std::string name = nameOf(r.targetPath);
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        r.temporaryPath = folder + temporaryNameOf(name, pickLetter);
        const int fd = ::open(r.temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd >= 0) {
            r.file.id = fd;
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    r.temporaryPath.clear();
    return fail(r, withError("cannot write in " + (folder.empty() ? std::string(".") : folder), error));
}

// The folder of path reaches the disk with its entries (a rename in it).
void syncFolderOf(const std::string& path) {
    const std::string folder = folderOf(path);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

std::string writeTargetOf(const std::string& path, std::string& reason) { return writeTarget(path, reason); }

bool beginReplacing(const std::string& path, Replacement& r) {
    r = Replacement{};
    std::string reason;
    r.targetPath = writeTarget(path, reason);
    if (r.targetPath.empty()) return fail(r, reason);
    struct stat old {};
    bool exists = false;
    if (!mayReplace(r, path, old, exists) || !makeTemporaryFile(r)) return false;
    if (exists) {
        // Owner and group are kept where the system lets us (before the
        // mode: a change of owner clears its special bits); elsewhere the
        // file is ours.
        [[maybe_unused]] const int ownerKept = ::fchown(fdOf(r.file), old.st_uid, old.st_gid);
        if (::fchmod(fdOf(r.file), old.st_mode & 07777) != 0) {
            fail(r, withError("cannot give the new " + r.targetPath + " its mode", errno));
            abandonReplacement(r);
            return false;
        }
    }
    return true;
}

bool writeToReplacement(Replacement& r, const void* bytes, std::size_t count) {
    if (r.failed || !r.file.isOpen()) return fail(r, "cannot write " + r.targetPath);
    if (!writeTo(r.file, bytes, count)) return fail(r, withError("cannot write " + r.targetPath, errno));
    return true;
}

bool finishReplacement(Replacement& r) {
    if (!r.failed && r.file.isOpen() && ::fsync(fdOf(r.file)) != 0) {
        fail(r, withError("cannot write " + r.targetPath, errno));
    }
    const bool opened = r.file.isOpen();
    if (!closeOsFile(r.file) && !r.failed) fail(r, withError("cannot write " + r.targetPath, errno));
    if (!opened) fail(r, "cannot write " + r.targetPath);
    if (r.failed) {
        abandonReplacement(r);
        return false;
    }
    return true;
}

bool putReplacementInPlace(Replacement& r) {
    if (r.failed || r.file.isOpen() || r.temporaryPath.empty()) return fail(r, "cannot write " + r.targetPath);
    if (std::rename(r.temporaryPath.c_str(), r.targetPath.c_str()) != 0) {
        fail(r, withError("cannot replace " + r.targetPath, errno));
        if (!r.keepWhenNotPlaced) abandonReplacement(r);
        return false;
    }
    r.temporaryPath.clear();
    syncFolderOf(r.targetPath);
    return true;
}

void abandonReplacement(Replacement& r) {
    closeOsFile(r.file);
    if (!r.temporaryPath.empty()) ::unlink(r.temporaryPath.c_str());
    r.temporaryPath.clear();
}

void removeUnfinishedReplacements(const std::string& folder, std::span<const std::string_view> names) {
    const std::string dirPath = folder.empty() ? "." : folder;
    DIR* dir = ::opendir(dirPath.c_str());
    if (dir == nullptr) return;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        bool ours = false;
        for (const std::string_view name : names) ours = ours || isTemporaryFileOf(entryName, name);
        if (!ours) continue;
        const std::string path = prefix + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace host
