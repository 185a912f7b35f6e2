/*
 * Finds the user's folders from environment variables, with defaults below the home folder for
 * configuration and data. An empty string means that no folder was found, so callers must check
 * for it before appending a name.
 */
#include "host/user_folders.h"

#include <cstdlib>

#include "host/file_reading.h"
#include "host/paths.h"

namespace host {

namespace {

// Far larger than any user-dirs.dirs the desktop writes.
constexpr std::size_t largestUserDirs = 64 * 1024;

// A relative value counts as unset, since it would change meaning with the current folder.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// $variable, else the home folder and below.
std::string desktopFolder(const char* variable, const char* belowHome) {
    const std::string set = absoluteVariable(variable);
    if (!set.empty()) return set;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + belowHome;
}

}  // namespace

std::string homeFolder() { return absoluteVariable("HOME"); }

std::string configFolder() { return desktopFolder("XDG_CONFIG_HOME", "/.config"); }

std::string dataFolder() { return desktopFolder("XDG_DATA_HOME", "/.local/share"); }

// There is no default here: the result is empty unless user-dirs.dirs can be read within its size
// limit and the folder it gives exists.
std::string picturesFolder() {
    const std::string config = configFolder();
    if (config.empty()) return {};
    const WholeFile userDirs = readWholeFile(config + "/user-dirs.dirs", largestUserDirs);
    if (userDirs.status != WholeFile::Status::read) return {};
    const std::string folder = picturesFolderOf(userDirs.bytes, homeFolder());
    return isFolder(folder) ? folder : std::string();
}

}  // namespace host
