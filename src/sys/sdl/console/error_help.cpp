// What the platform adds after a numbered error, in the game's own text
// mode manner: the folders the game looked in for the file named, and where
// the player's guide is.
#include "sys/sdl/console/error_help.h"

#include <SDL.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/paths.h"
#include "pc/files.h"
namespace sdlbackend {

namespace {

constexpr unsigned firstDataError = 4, lastDataError = 7;
constexpr unsigned firstPlayerFileError = 8, lastPlayerFileError = 13;

// A folder as the player would type it: without "..", ending in no slash.
std::string cleanFolder(const std::string& folder) {
    std::string out = host::resolvedPath(folder);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// README.TXT beside the program (a build from the source), else where the
// package puts it.
std::string guidePath() {
    std::vector<std::string> folders;
    if (char* base = SDL_GetBasePath()) {
        const std::string dir = base;
        SDL_free(base);
        folders.push_back(dir);
#ifdef PILEDROP_RELATIVE_DOC_DIR
        folders.push_back(dir + PILEDROP_RELATIVE_DOC_DIR);
#endif
    }
#ifdef PILEDROP_INSTALLED_DOC_DIR
    folders.push_back(PILEDROP_INSTALLED_DOC_DIR);
#endif
    for (const std::string& folder : folders) {
        const std::string path = cleanFolder(folder) + "/README.TXT";
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

}  // namespace

std::string errorHelp(unsigned code) {
    std::string help = "\r\n";
    if (code >= firstDataError && code <= lastDataError) {
        help += "The game looked for its data files in:\r\n";
        std::vector<std::string> shown;
        for (const std::string& folder : [] {
                 std::vector<std::string> all{host::currentFolder()};
                 all.insert(all.end(), files.dataDirs.begin(), files.dataDirs.end());
                 return all;
             }()) {
            const std::string clean = cleanFolder(folder);
            bool seen = false;
            for (const std::string& s : shown) seen |= s == clean;
            if (seen) continue;
            shown.push_back(clean);
            help += "  " + clean + "\r\n";
        }
    } else if (code >= firstPlayerFileError && code <= lastPlayerFileError) {
        help += "The player's files are kept in " + host::currentFolder() + "\r\n";
    }
    const std::string guide = guidePath();
    help += guide.empty() ? std::string("README.TXT, which comes with the game, says what to do.\r\n")
                          : "What to do: see " + guide + "\r\n";
    return help;
}

}  // namespace sdlbackend
