/*
 * Turns file calls into recorded items while a game is recorded, and answers the same calls from
 * those items at playback. Both sides keep the shared fileTrack up to date: an opened handle gets
 * an entry in open, a file being written gathers its bytes there, a successful close moves it to
 * waiting, and putInPlace moves its bytes to saved. A play function starts by taking an item of
 * its own kind from replaysession, so the calls must come as recorded, with the same names, counts
 * and written bytes.
 */
#include "pc/replay_files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/checksum.h"
#include "pc/disk_files.h"
#include "pc/replay.h"
#include "pc/replay_session.h"

namespace {

using replayfile::Read;
using replayfile::ReadItem;
using replaysession::fileTrack;
using Tracked = replaysession::FileTrack::Tracked;

// Starts tracking a handle. Only a file opened for reading can count as a data file, and onDisk
// tells playCloseFile whether there is a real file to close.
void opened(FileHandle handle, const std::string& name, bool writing, bool onDisk) {
    Tracked t;
    t.name = name;
    t.writing = writing;
    t.dataFile = !writing && replaysession::isDataFile(name);
    t.onDisk = onDisk;
    fileTrack().open[handle] = std::move(t);
}

Tracked* trackedOf(FileHandle handle) {
    auto found = fileTrack().open.find(handle);
    return found == fileTrack().open.end() ? nullptr : &found->second;
}

// Appends to the file's bytes, so successive blocks build up its whole content. A handle that is
// unknown or open for reading is passed over.
void written(FileHandle handle, const uint8_t* buffer, uint16_t moved) {
    if (Tracked* t = trackedOf(handle); t != nullptr && t->writing) t->bytes.insert(t->bytes.end(), buffer, buffer + moved);
}

void closed(FileHandle handle, bool ok) {
    auto found = fileTrack().open.find(handle);
    if (found == fileTrack().open.end()) return;
    // The entry is moved out before the erase below destroys it. A file whose close failed never
    // reaches waiting, so putInPlace cannot find it.
    if (found->second.writing && ok) fileTrack().waiting.push_back(std::move(found->second));
    fileTrack().open.erase(found);
}

// As the real call does: the newest written file of that name leaves the
// waiting ones, and replaces the saved one when the call succeeded.
void putInPlace(const std::string& name, bool ok) {
    auto& waiting = fileTrack().waiting;
    const auto last = std::find_if(waiting.rbegin(), waiting.rend(), [&](const Tracked& t) { return t.name == name; });
    if (last == waiting.rend()) return;
    if (ok) fileTrack().saved[name] = std::move(last->bytes);
    // Turns the reverse iterator into a forward one to the same element: with waiting holding A,
    // B, A, the search for A stops at index 2, and the base of the next reverse position is index
    // 2 as well.
    waiting.erase(std::next(last).base());
}

ReadItem asked(Read kind, const char* name) {
    ReadItem item;
    item.kind = kind;
    item.name = name == nullptr ? "" : name;
    return item;
}

// The same name asked for as in the recording.
ReadItem playNamed(Read kind, const char* name) {
    // Compares with what the game asks now, a null name counting as empty just as asked() stored
    // it.
    ReadItem read = replaysession::play(kind);
    const std::string asking = name == nullptr ? "" : name;
    if (read.name != asking) {
        replaysession::outOfStep(std::string("the game asks for ") + replayfile::describe(kind) + " named " + asking +
                                 ", the recorded run for one named " + read.name);
    }
    return read;
}

uint16_t resultOf(const ReadItem& read) { return static_cast<uint16_t>(read.value); }

}  // namespace

// ---- Recording ----------------------------------------------------------

void recordOpenRead(const char* name, uint16_t result, FileHandle handle) {
    ReadItem item = asked(Read::openRead, name);
    item.value = result;
    replaysession::record(std::move(item));
    if (result == 0) opened(handle, name, false, true);
}

void recordReadBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t result, uint16_t moved) {
    ReadItem item = asked(Read::readBlock, nullptr);
    item.count = count;
    item.value = result;
    // After a failed read the buffer is not looked at: with moved at 0 both the checksum and the
    // copy below cover no bytes.
    item.moved = result == 0 ? moved : 0;
    const Tracked* t = trackedOf(handle);
    if (t != nullptr && t->dataFile) {
        // The form kept here follows dataFile, and playReadBlock insists on the same match.
        item.crcOnly = true;
        item.crc = crc32(0, buffer, item.moved);
    } else {
        item.bytes.assign(buffer, buffer + item.moved);
    }
    replaysession::record(std::move(item));
}

void recordCreateFile(const char* name, uint16_t result, FileHandle handle) {
    ReadItem item = asked(Read::createFile, name);
    item.value = result;
    replaysession::record(std::move(item));
    if (result == 0) opened(handle, name, true, true);
}

void recordWriteBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t result, uint16_t moved) {
    ReadItem item = asked(Read::writeBlock, nullptr);
    item.count = count;
    // Covers the whole count the game handed over, not just what was moved, since playback
    // compares the game's buffer over that same count.
    item.crc = crc32(0, buffer, count);
    item.value = result;
    // Keeps moved within count; decodeItem refuses an item where it is larger.
    item.moved = std::min(moved, count);
    replaysession::record(std::move(item));
    if (result == 0) written(handle, buffer, static_cast<uint16_t>(item.moved));
}

void recordCloseFile(FileHandle handle, uint16_t result) {
    ReadItem item = asked(Read::closeFile, nullptr);
    item.value = result;
    replaysession::record(std::move(item));
    closed(handle, result == 0);
}

void recordPutInPlace(const char* name, uint16_t result) {
    ReadItem item = asked(Read::putInPlace, name);
    item.value = result;
    replaysession::record(std::move(item));
    putInPlace(name, result == 0);
}

void recordLockFolder(uint16_t result) {
    ReadItem item = asked(Read::lockFolder, nullptr);
    item.value = result;
    replaysession::record(std::move(item));
}

// ---- Playback -----------------------------------------------------------

uint16_t playOpenRead(const char* name, FileHandle& handle) {
    const ReadItem read = playNamed(Read::openRead, name);
    // Set before the early return, so a failed open leaves the caller with noFile.
    handle = noFile;
    if (read.value != 0) return resultOf(read);
    // A data file is opened for real because its bytes are not in the replay, only their checksum.
    if (replaysession::isDataFile(read.name)) {
        if (diskOpenRead(name, handle) != 0) replayCannotGoOn("the data file " + read.name + " cannot be read here");
        opened(handle, read.name, false, true);
    } else {
        // A number that stands for no disk file. The disk calls below are reached only for entries
        // with dataFile or onDisk set, so it is not passed to them.
        handle = fileTrack().nextVirtualHandle++;
        opened(handle, read.name, false, false);
    }
    return 0;
}

uint16_t playReadBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved) {
    const ReadItem read = replaysession::play(Read::readBlock);
    if (read.count != count) {
        replaysession::outOfStep("the game reads " + std::to_string(count) + " bytes, the recorded run read " +
                                 std::to_string(read.count));
    }
    moved = 0;
    if (read.value != 0) return resultOf(read);
    const Tracked* t = trackedOf(handle);
    if (t == nullptr) replaysession::outOfStep("the game reads a file that the recorded run did not have open");
    moved = static_cast<uint16_t>(read.moved);
    // A checksum can only be tested against a real file, and recorded bytes only belong to a
    // virtual one, so the item's form must fit the way this handle was opened.
    if (read.crcOnly != t->dataFile) {
        replayCannotGoOn("the replay is damaged: it holds " + std::string(read.crcOnly ? "a checksum" : "the bytes") +
                         " of a read from " + t->name);
    }
    if (read.crcOnly) {
        uint16_t here = 0;
        // Both the length and the checksum must agree: a shorter file here fails on the length
        // before its bytes are summed.
        const bool same = diskReadBlock(handle, buffer, count, here) == 0 && here == read.moved &&
                          crc32(0, buffer, here) == read.crc;
        if (!same) replayCannotGoOn("the data file " + t->name + " here gives other bytes than when the game was recorded");
    } else {
        if (!read.bytes.empty()) std::memcpy(buffer, read.bytes.data(), read.bytes.size());
    }
    // Reached only by a read that succeeded; a recorded failure has returned above with moved at
    // 0.
    files.bytesMoved = moved;
    return 0;
}

uint16_t playCreateFile(const char* name, FileHandle& handle) {
    const ReadItem read = playNamed(Read::createFile, name);
    handle = noFile;
    if (read.value != 0) return resultOf(read);
    handle = fileTrack().nextVirtualHandle++;
    opened(handle, read.name, true, false);
    return 0;
}

uint16_t playWriteBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved) {
    const ReadItem read = replaysession::play(Read::writeBlock);
    const Tracked* t = trackedOf(handle);
    const std::string where = t != nullptr ? t->name : std::string("a file not open");
    // Checked before the recorded result is used, so a game that has drifted is noticed at its
    // first differing write, even one that failed in the recording.
    if (read.count != count || read.crc != crc32(0, buffer, count)) {
        replaysession::outOfStep("the game writes other bytes to " + where + " than the recorded run wrote");
    }
    moved = static_cast<uint16_t>(read.moved);
    if (read.value == 0) written(handle, buffer, moved);
    files.bytesMoved = moved;
    return resultOf(read);
}

uint16_t playCloseFile(FileHandle handle) {
    const ReadItem read = replaysession::play(Read::closeFile);
    // The real file is closed first, because closed() erases the entry that t points to.
    if (const Tracked* t = trackedOf(handle); t != nullptr && t->onDisk) diskCloseFile(handle);
    closed(handle, read.value == 0);
    return resultOf(read);
}

uint16_t playPutInPlace(const char* name) {
    const ReadItem read = playNamed(Read::putInPlace, name);
    putInPlace(read.name, read.value == 0);
    return resultOf(read);
}

uint16_t playLockFolder() { return resultOf(replaysession::play(Read::lockFolder)); }

void replayFilesDropped(bool openOnesToo) {
    // With neither recording nor playback under way there is nothing tracked to drop. Files
    // already in saved stay in either case.
    if (!replayRecording() && !replayPlaying()) return;
    fileTrack().waiting.clear();
    if (openOnesToo) fileTrack().open.clear();
}
