// The desktop's user-dirs.dirs, as its own tools read it.
#include "host/user_folders.h"

namespace host {

// A later valid line replaces the result of an earlier one, while a line that is malformed or not
// absolute leaves it alone.
std::string picturesFolderOf(std::string_view userDirs, const std::string& home) {
    std::string found;
    std::size_t start = 0;
    while (start < userDirs.size()) {
        std::size_t end = userDirs.find('\n', start);
        if (end == std::string_view::npos) end = userDirs.size();
        std::string_view line = userDirs.substr(start, end - start);
        // Moved on before any continue below, or a skipped line would be read again for ever.
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        std::string value;
        bool closed = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value.push_back(line[++i]);
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value.push_back(line[i]);
            }
        }
        if (!closed) continue;
        // The character after $HOME must be a slash or nothing, so "$HOMER/x" is refused. With
        // home "/home/ann", "$HOME/Pics/" becomes "/home/ann/Pics" once its end slash is cut.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        } else if (value.empty() || value[0] != '/') {
            continue;  // only $HOME/... or an absolute path is valid
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A line naming the home folder also clears a folder found earlier.
        found = value == home ? std::string() : value;
    }
    return found;
}

}  // namespace host
