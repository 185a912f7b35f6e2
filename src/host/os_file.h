// An open file of the operating system, and the plain reads and writes on
// it. The file is kept as a number (a descriptor on POSIX, a HANDLE where
// the system has those), so that callers need no system header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

struct OsFile {
    std::intptr_t id = -1;
    bool isOpen() const { return id != -1; }
};

// Up to count bytes; fewer only at the end of the file. -1 on failure.
std::ptrdiff_t readFrom(OsFile file, void* buffer, std::size_t count);
// All count bytes, or false: a short write (a full disk) is a failure.
bool writeTo(OsFile file, const void* bytes, std::size_t count);
// Closes it (nothing happens to a file that is not open); false when the
// system reports a failure, which for a written file may be lost data.
bool closeOsFile(OsFile& file);

// What was written to it taken to the disk, so that it outlasts the system
// too; false when the system reports a failure.
bool flushOsFileToDisk(OsFile file);
// The size of an open file in bytes, or false when the system cannot say.
bool sizeOfOsFile(OsFile file, std::uint64_t& size);
// The system's words for why the last read, write or open failed.
std::string lastOsFileError();

}  // namespace host
