// The whole-file read, the same on every system: it stands on the system's
// own open (openForReading) and the plain reads of an open file.
#include "host/file_reading.h"

#include <algorithm>
#include <cstdint>

namespace host {

namespace {
constexpr std::size_t readChunk = 64 * 1024;
}  // namespace

WholeFile readWholeFile(const std::string& path, std::size_t largest) {
    WholeFile whole;
    OsFile file;
    switch (openForReading(path, file, &whole.reason)) {
        case OpenResult::opened: break;
        case OpenResult::missing: whole.status = WholeFile::Status::missing; return whole;
        case OpenResult::notAFile: whole.status = WholeFile::Status::notAFile; return whole;
        case OpenResult::unreadable: whole.status = WholeFile::Status::unreadable; return whole;
    }
    std::uint64_t size = 0;
    if (sizeOfOsFile(file, size) && size > largest) {
        closeOsFile(file);
        whole.status = WholeFile::Status::tooLarge;
        return whole;
    }
    // Read up to one byte past the limit, which tells a file that grew
    // past it while it was read.
    std::size_t got = 0;
    for (;;) {
        const std::size_t room = std::min<std::size_t>(largest + 1 - got, readChunk);
        whole.bytes.resize(got + room);
        const std::ptrdiff_t n = readFrom(file, whole.bytes.data() + got, room);
        if (n < 0) {
            whole.reason = lastOsFileError();
            closeOsFile(file);
            whole.bytes.clear();
            whole.status = WholeFile::Status::unreadable;
            return whole;
        }
        got += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < room || got > largest) break;
    }
    closeOsFile(file);
    if (got > largest) {
        whole.bytes.clear();
        whole.status = WholeFile::Status::tooLarge;
        return whole;
    }
    whole.bytes.resize(got);
    whole.status = WholeFile::Status::read;
    return whole;
}

}  // namespace host
