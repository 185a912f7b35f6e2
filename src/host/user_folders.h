// The player's folders as the desktop names them: where programs keep
// their settings, their data, and where pictures go. Each is "" when the
// system gives none (no home folder, say).
#pragma once
#include <string>
#include <string_view>

namespace host {

// The home folder ($HOME, when it is an absolute path).
std::string homeFolder();
// Settings: $XDG_CONFIG_HOME, or ~/.config when that is unset or not an
// absolute path.
std::string configFolder();
// Data kept for the player: $XDG_DATA_HOME, or ~/.local/share likewise.
std::string dataFolder();
// Pictures: XDG_PICTURES_DIR of the desktop's user-dirs.dirs in the
// settings folder, read as text and never run through a shell, when it
// names a folder that is there.
std::string picturesFolder();

// XDG_PICTURES_DIR of a user-dirs.dirs text: "$HOME/..." or an absolute
// path, in double quotes, with \" and \\ escaped; "" when it is not set,
// or set to the home folder itself (which means no pictures folder).
std::string picturesFolderOf(std::string_view userDirs, const std::string& home);

}  // namespace host
