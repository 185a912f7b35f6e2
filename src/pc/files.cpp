// Files of the game: plain names in the current directory. Data files may
// also come from the data folders. A file being written is a replacement
// made by the host's safe writer: it takes the target's place only once it
// has been flushed whole, so a failed or interrupted save leaves the old
// file intact.
#include "pc/files.h"

#include <algorithm>
#include <array>

#include "host/file_reading.h"
#include "host/safe_writer.h"
#include "pc/disk_files.h"
#include "pc/folder_lock.h"
#include "pc/replay.h"
#include "pc/replay_files.h"

FileState files;

namespace {

struct OpenFile {
    bool used = false;
    bool writing = false;
    host::OsFile reading;           // a file open for reading
    host::Replacement replacement;  // a file being written
    std::string name;               // the game's name for it
};

// A written file, flushed and closed, waiting to be put in place.
struct WaitingFile {
    std::string name;
    host::Replacement replacement;
};

std::array<OpenFile, 4> openFiles;
std::vector<WaitingFile> waitingFiles;

constexpr std::size_t longestName = 64;

// Names are single plain names: no folders, nothing that leaves the directory.
bool plainName(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    const std::string n(name);
    if (n == "." || n == "..") return false;
    return n.find_first_of("/\\") == std::string::npos && n.size() <= longestName;
}

FileHandle freeSlot() {
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (!openFiles[i].used) return static_cast<FileHandle>(i);
    }
    return noFile;
}

OpenFile* fileOf(FileHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= openFiles.size()) return nullptr;
    OpenFile& f = openFiles[static_cast<std::size_t>(handle)];
    return f.used ? &f : nullptr;
}

bool isDataFile(const std::string& name) {
    return std::find(files.dataFiles.begin(), files.dataFiles.end(), name) != files.dataFiles.end();
}

// Only "no such file" is missing, and what is no regular file (a folder, a
// pipe, a device) counts as missing without being read; one that is there
// but cannot be opened is unreadable.
uint16_t openResult(host::OpenResult result) {
    switch (result) {
        case host::OpenResult::opened: return 0;
        case host::OpenResult::missing:
        case host::OpenResult::notAFile: return fileMissing;
        case host::OpenResult::unreadable: return fileUnreadable;
    }
    return fileUnreadable;
}

// The current directory first; a data file that is missing there is looked
// for in the data folders.
uint16_t openGameFile(const std::string& name, host::OsFile& file) {
    const uint16_t here = openResult(host::openForReading(name, file));
    if (here != fileMissing || !isDataFile(name)) return here;
    for (const std::string& dir : files.dataDirs) {
        const uint16_t there = openResult(host::openForReading(dir + "/" + name, file));
        if (there != fileMissing) return there;
    }
    return here;
}

void discard(OpenFile& f) {
    host::closeOsFile(f.reading);
    host::abandonReplacement(f.replacement);
    f = OpenFile{};
}

}  // namespace

uint16_t diskOpenRead(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name)) return fileMissing;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return fileUnreadable;
    host::OsFile file;
    const uint16_t opened = openGameFile(name, file);
    if (opened != 0) return opened;
    OpenFile& f = openFiles[static_cast<std::size_t>(slot)];
    f = OpenFile{};
    f.used = true;
    f.reading = file;
    f.name = name;
    handle = slot;
    return 0;
}

namespace {

uint16_t diskCreateFile(const char* name, FileHandle& handle) {
    handle = noFile;
    if (!plainName(name) || files.failWriteName == name) return 1;
    const FileHandle slot = freeSlot();
    if (slot == noFile) return 1;
    host::Replacement replacement;
    if (!host::beginReplacing(name, replacement)) return 1;
    OpenFile& f = openFiles[static_cast<std::size_t>(slot)];
    f = OpenFile{};
    f.used = true;
    f.writing = true;
    f.replacement = std::move(replacement);
    f.name = name;
    handle = slot;
    return 0;
}

}  // namespace

uint16_t diskReadBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved) {
    moved = 0;
    OpenFile* f = fileOf(handle);
    if (f == nullptr || f->writing || files.failReadName == f->name) return 1;
    const std::ptrdiff_t got = host::readFrom(f->reading, buffer, count);
    if (got < 0) return 1;
    moved = static_cast<uint16_t>(got);
    files.bytesMoved = moved;
    return 0;
}

namespace {

uint16_t diskWriteBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved) {
    moved = 0;
    OpenFile* f = fileOf(handle);
    if (f == nullptr || !f->writing) return 1;
    if (files.failWriteName == f->name) {
        f->replacement.failed = true;
        return 1;
    }
    // A short write (a full disk) would leave a cut file: it is a failure.
    if (!host::writeToReplacement(f->replacement, buffer, count)) return 1;
    moved = count;
    files.bytesMoved = moved;
    return 0;
}

}  // namespace

uint16_t diskCloseFile(FileHandle handle) {
    OpenFile* f = fileOf(handle);
    if (f == nullptr) return 1;
    if (!f->writing) {
        host::closeOsFile(f->reading);
        *f = OpenFile{};
        return 0;
    }
    const bool ok = host::finishReplacement(f->replacement);
    if (ok) waitingFiles.push_back({f->name, std::move(f->replacement)});
    *f = OpenFile{};
    return ok ? 0 : 1;
}

namespace {

uint16_t diskPutInPlaceTogether(std::span<const char* const> names) {
    // Taken out of the waiting list first: whatever happens, none of them
    // waits any more; those that did not come in place are abandoned.
    std::vector<WaitingFile> set;
    for (const char* name : names) {
        const auto waiting = std::find_if(waitingFiles.rbegin(), waitingFiles.rend(),
                                          [name](const WaitingFile& w) { return w.name == name; });
        if (waiting == waitingFiles.rend()) {
            for (WaitingFile& w : set) waitingFiles.push_back(std::move(w));
            return static_cast<uint16_t>(set.size() + 1);
        }
        set.push_back(std::move(*waiting));
        waitingFiles.erase(std::next(waiting).base());
    }
    std::vector<host::SetMember> members;
    for (WaitingFile& w : set) members.push_back({w.name, &w.replacement});
    const std::size_t placed = host::putReplacementsInPlaceTogether(members);
    for (WaitingFile& w : set) host::abandonReplacement(w.replacement);
    if (placed < set.size()) return static_cast<uint16_t>(placed + 1);
    if (files.afterSave != nullptr && !set.empty() && !files.afterSave(set.back().name.c_str())) {
        return static_cast<uint16_t>(set.size());
    }
    return 0;
}

// One file is a set of one (replaced by itself, with no note).
uint16_t diskPutInPlace(const char* name) { return diskPutInPlaceTogether(std::span<const char* const>(&name, 1)); }

}  // namespace

// The game's file calls: on the disk, and kept in a replay when one is
// recorded; a playback answers them itself.
uint16_t openRead(const char* name, FileHandle& handle) {
    if (replayPlaying()) return playOpenRead(name, handle);
    const uint16_t result = diskOpenRead(name, handle);
    if (replayRecording()) recordOpenRead(name, result, handle);
    return result;
}

uint16_t createFile(const char* name, FileHandle& handle) {
    if (replayPlaying()) return playCreateFile(name, handle);
    const uint16_t result = diskCreateFile(name, handle);
    if (replayRecording()) recordCreateFile(name, result, handle);
    return result;
}

uint16_t readBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved) {
    if (replayPlaying()) return playReadBlock(handle, buffer, count, moved);
    const uint16_t result = diskReadBlock(handle, buffer, count, moved);
    if (replayRecording()) recordReadBlock(handle, buffer, count, result, moved);
    return result;
}

uint16_t writeBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved) {
    if (replayPlaying()) return playWriteBlock(handle, buffer, count, moved);
    const uint16_t result = diskWriteBlock(handle, buffer, count, moved);
    if (replayRecording()) recordWriteBlock(handle, buffer, count, result, moved);
    return result;
}

uint16_t closeFile(FileHandle handle) {
    if (replayPlaying()) return playCloseFile(handle);
    const uint16_t result = diskCloseFile(handle);
    if (replayRecording()) recordCloseFile(handle, result);
    return result;
}

uint16_t putInPlace(const char* name) {
    if (replayPlaying()) return playPutInPlace(name);
    const uint16_t result = diskPutInPlace(name);
    if (replayRecording()) recordPutInPlace(name, result);
    return result;
}

// In a replay, each file's putting in place is kept (and given back) in
// turn, up to the first that failed, as separate putInPlace calls are.
uint16_t putInPlaceTogether(std::span<const char* const> names) {
    if (replayPlaying()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (playPutInPlace(names[i]) != 0) return static_cast<uint16_t>(i + 1);
        }
        return 0;
    }
    const uint16_t result = diskPutInPlaceTogether(names);
    if (replayRecording()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool failedHere = result == i + 1;
            recordPutInPlace(names[i], failedHere ? 1 : 0);
            if (failedHere) break;
        }
    }
    return result;
}

void discardWaitingFiles() {
    replayFilesDropped(false);
    for (WaitingFile& w : waitingFiles) host::abandonReplacement(w.replacement);
    waitingFiles.clear();
}

void abandonOpenFiles() {
    replayFilesDropped(true);
    for (OpenFile& f : openFiles) {
        if (f.used) discard(f);
    }
    unlockFolder();
}
