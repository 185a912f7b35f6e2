// Files: plain names in the current directory, one open at a time.
// Writes go to a temporary file beside the target and replace it only when
// closeFile has flushed it whole, so a failed save never loses the old file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using FileHandle = int;
constexpr FileHandle noFile = -1;

struct FileState {
    FileHandle fileHandle = noFile;        // the one handle the game shares
    uint16_t bytesMoved = 0;               // count of the last read or write
    std::vector<std::string> dataDirs;     // where data files are also looked for
    std::vector<std::string> dataFiles;    // the names that may come from dataDirs
    std::string failReadName;              // fault injection: reads of it fail
    std::string failWriteName;             // fault injection: creating/writing it fails
    // Called once a saved file is in place, to make it last (the browser
    // copies its folder to lasting storage); false makes the save a failure.
    bool (*afterSave)(const char* name) = nullptr;
};
extern FileState files;

// Each returns 0 on success, non-zero on failure.
uint16_t openRead(const char* name, FileHandle& handle);
uint16_t createFile(const char* name, FileHandle& handle);
uint16_t readBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved);
uint16_t writeBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved);
// For a file made by createFile: flush, then put it in place of the old one.
uint16_t closeFile(FileHandle handle);
// Close every open file, discarding unfinished writes (on the way out).
void abandonOpenFiles();
