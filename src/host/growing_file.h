// A file kept as it is made (a recorded game): it starts as a whole file,
// put in place by the one safe writer (so its links and modes are
// treated as every save's are), and then grows by plain writes at its end.
// A write reaches the system's cache at once, so it outlasts the program
// being killed or crashing; a flush takes what was written to the disk,
// so that it outlasts the system too, and is asked for only where it may
// take its time.
#pragma once
#include <string>
#include <string_view>

#include "host/os_file.h"

namespace host {

struct GrowingFile {
    OsFile file;
    std::string path;  // as given, for messages
};

// path replaced whole by start, then held open to grow. False with the
// reason (and nothing held open).
bool startGrowingFile(const std::string& path, std::string_view start, GrowingFile& grown, std::string& reason);
// Each false with the reason on failure: what was written before stays.
bool growFile(GrowingFile& grown, std::string_view bytes, std::string& reason);
bool flushGrowingFile(GrowingFile& grown, std::string& reason);
// Flushed and let go (nothing happens to one not held open).
bool closeGrowingFile(GrowingFile& grown, std::string& reason);

// The system's half: target, a regular file (not a link: the caller has
// followed those), opened to write at its end.
bool openGrowingEnd(const std::string& target, GrowingFile& grown, std::string& reason);

}  // namespace host
