// The player's folders on Windows, from the known-folder API: settings in
// the roaming application data folder (they follow the player from one
// computer to the next), data in the local one, pictures in Pictures. The
// desktop's user-dirs.dirs is of no use here.
#include "host/user_folders.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "host/paths.h"
#include "host/windows/wide_text.h"

namespace host {

namespace {

std::string knownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    std::string out;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path != nullptr) out = utf8OfWide(path);
    CoTaskMemFree(path);
    return out;
}

}  // namespace

std::string homeFolder() { return knownFolder(FOLDERID_Profile); }

std::string configFolder() { return knownFolder(FOLDERID_RoamingAppData); }

std::string dataFolder() { return knownFolder(FOLDERID_LocalAppData); }

std::string picturesFolder() {
    const std::string folder = knownFolder(FOLDERID_Pictures);
    return isFolder(folder) ? folder : std::string();
}

}  // namespace host
