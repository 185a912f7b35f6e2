/*
 * Splits paths by their text alone, and asks the file system what they lead to, makes folders and
 * removes files.
 */
#include "host/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

std::string currentFolder() {
    std::vector<char> here(PATH_MAX);
    return ::getcwd(here.data(), here.size()) != nullptr ? std::string(here.data()) : std::string(".");
}

// A path that cannot be resolved, such as one that does not exist, comes back unchanged.
std::string resolvedPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string out = resolved;
    std::free(resolved);
    return out;
}

bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The slash stays with the folder, so folderOf and nameOf joined give the path back: "a/b" splits
// into "a/" and "b", and "b" into "" and "b".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Unlike isFolder, this does not follow a symbolic link: a link to a regular file gives false.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool makeFolders(const std::string& path, std::string& reason) {
    // Starting at 1 skips a leading slash, so "/a/b" makes "/a", then "/a/b".
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot make " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    // EEXIST was let pass above, and a plain file of that name gives it too.
    if (!isFolder(path)) {
        reason = "cannot make " + path + ": " + std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace host
