// Reading files that come from outside the game: the player's, the
// desktop's, anything a path may name. A path may name a pipe that nobody
// writes, a device that never ends or a file of any size, so only regular
// files are read, they are opened without waiting, and a whole-file read
// has a size limit.
#pragma once
#include <cstddef>
#include <string>

#include "host/os_file.h"

namespace host {

enum class OpenResult {
    opened,
    missing,     // there is no such file (only this may take defaults)
    notAFile,    // a folder, a pipe, a device: looked at, never read
    unreadable,  // there, but it cannot be opened (no permission, a loop of links)
};

// Opens path for reading; on failure, reason says why in words.
OpenResult openForReading(const std::string& path, OsFile& file, std::string* reason = nullptr);

struct WholeFile {
    enum class Status { read, missing, notAFile, unreadable, tooLarge };
    Status status = Status::missing;
    std::string bytes;   // the file's bytes when read
    std::string reason;  // why it was not, in words, for unreadable
};
// The whole of a regular file of at most largest bytes; a larger one is
// tooLarge and none of it is read.
WholeFile readWholeFile(const std::string& path, std::size_t largest);

}  // namespace host
