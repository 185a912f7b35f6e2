// Files: plain names in the current directory, one open at a time.
// A write goes to a temporary file beside its target; closeFile flushes it
// whole to the disk, and only putInPlace puts it in place of the old file,
// so a failed save never loses the old file, and two files can both be
// written before either replaces its old one.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using FileHandle = int;
constexpr FileHandle noFile = -1;

// What openRead answers besides 0. Only a file that is not there is
// missing (so its defaults apply); one that is there but cannot be opened
// is unreadable, and must not be taken for missing and saved over.
constexpr uint16_t fileMissing = 1;
constexpr uint16_t fileUnreadable = 2;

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
    // Called once the folder's lock is held: the browser also takes its lock
    // over the page's other tabs and reads its stored folder anew, since
    // each tab works on a copy of its own (false makes the save a failure);
    // and called when the folder's lock is given back.
    bool (*lockStorage)() = nullptr;
    void (*unlockStorage)() = nullptr;
};
extern FileState files;

// Each returns 0 on success, non-zero on failure.
// openRead: fileMissing or fileUnreadable. Anything that is not a regular
// file (a folder, a pipe, a device) is opened without waiting, looked at,
// and counts as missing.
uint16_t openRead(const char* name, FileHandle& handle);
// Refuses to replace a file that has no write permission for its owner (by
// its mode, whoever runs the game) or that is not a regular file. A
// symbolic link is written through: its target is replaced, the link stays.
uint16_t createFile(const char* name, FileHandle& handle);
uint16_t readBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved);
uint16_t writeBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved);
// For a file made by createFile: flushed whole to the disk; it then waits
// beside its target for putInPlace.
uint16_t closeFile(FileHandle handle);
// The written file of that name replaces its target, keeping the old
// file's mode (a new file gets the mode the umask gives).
uint16_t putInPlace(const char* name);
// The written files of those names replace theirs as one: should the
// program be cut short on the way, the next lockFolder completes it, so
// that the old files or the new ones are on disk together, never a mix.
// 0, or 1 + the index of the first name that could not be put in place
// (none after it is; those before it are, or will be at the next lockFolder).
uint16_t putInPlaceTogether(std::span<const char* const> names);
// Removes the written files that were never put in place.
void discardWaitingFiles();
// Close every open file, discarding unfinished writes, and give the
// folder's lock back (on the way out).
void abandonOpenFiles();
