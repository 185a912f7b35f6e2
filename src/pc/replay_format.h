// The replay file: a header naming the program and the data files it was
// recorded with, then the run as a stream of items, in blocks that each
// carry their own checksum (docs/replay-format.md describes every byte).
// Pure: bytes in, items out and back, with no game and no files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replayfile {

constexpr std::string_view magic = "PDREPLAY";
// The format written, and the oldest one still read.
constexpr uint16_t formatVersion = 1;
constexpr uint16_t oldestFormatVersion = 1;
// A block is closed once it holds this much; one longer than the limit is damage.
constexpr std::size_t blockTarget = 4096;
constexpr std::size_t blockLimit = 1 << 20;
constexpr std::size_t nameLimit = 255;

// What the game reads from outside, each kind answered in its own way.
enum class Read : uint8_t {
    keyReady,    // answer: 0 or 1
    key,         // a keystroke taken from the keyboard buffer
    ticks,       // answer: the tick clock
    seconds,     // answer: the calendar clock
    retrace,     // answer: the number of the retrace reached
    wait,        // asked: milliseconds
    probe,       // answer: the display is there (0 or 1)
    alloc,       // asked: bytes; answer: 1 when given
    openRead,    // asked: name; answer: the open's result
    readBlock,   // asked: count; answer: result, bytes moved, the bytes (or their checksum)
    createFile,  // asked: name; answer: result
    writeBlock,  // asked: count and the checksum of the bytes; answer: result, bytes moved
    closeFile,   // answer: result
    putInPlace,  // asked: name; answer: result
    lockFolder,  // answer: result
};
constexpr std::size_t readKinds = 15;
// The kinds whose answer can be foretold, so that they can stand in runs.
constexpr bool predictable(Read kind) {
    return kind == Read::keyReady || kind == Read::ticks || kind == Read::seconds || kind == Read::retrace ||
           kind == Read::wait;
}
// A few words for messages ("the tick clock").
const char* describe(Read kind);

struct DataFileMark {
    std::string name;
    bool found = false;
    uint32_t size = 0;
    uint32_t crc = 0;
    bool operator==(const DataFileMark&) const = default;
};

struct Header {
    uint16_t format = formatVersion;
    std::string program;      // "PILEDROP v1.0"
    std::string recordedOn;   // the backend: "simulator", "window", "page"
    uint64_t pollCostNs = 0;  // virtual time a poll costs there (0: real time)
    std::vector<DataFileMark> dataFiles;
};

struct GameResult {
    uint32_t score = 0;
    uint16_t lines = 0;
    uint16_t level = 0;
    bool operator==(const GameResult&) const = default;
};

struct SavedFile {
    std::string name;
    uint32_t size = 0;
    uint32_t crc = 0;
    bool operator==(const SavedFile&) const = default;
};

// The answers as they stand before each read, so that a read can be
// written as its difference from them.
struct Predictions {
    int64_t ticks = 0;
    int64_t seconds = 0;
    uint64_t nextFrame = 0;  // the retrace after the last one reached
    int64_t waitMs = 0;
};

// The foretold answer of a predictable kind, and the predictions moved on
// past a read of that kind with that answer (every read, foretold or not).
int64_t foretold(const Predictions& p, Read kind);
void settle(Predictions& p, Read kind, int64_t value);

// One read: what was asked and what was answered.
struct ReadItem {
    Read kind = Read::keyReady;
    int64_t value = 0;        // the answer (keyReady, ticks, seconds, retrace, probe, alloc, files' results); wait: ms
    uint64_t count = 0;       // asked: alloc's bytes, a block's count
    uint64_t moved = 0;       // a block's bytes moved
    uint64_t lateNs = 0;      // key: how much later than the modelled clock it was taken
    uint8_t scanCode = 0, charCode = 0;
    std::string name;         // openRead, createFile, putInPlace
    bool crcOnly = false;     // readBlock: only the checksum of the bytes is kept
    std::vector<uint8_t> bytes;
    uint32_t crc = 0;         // readBlock with crcOnly; writeBlock: the bytes given
};

struct Item {
    enum class Type : uint8_t { run, read, quit, leaving, gameOver, end };
    Type type = Type::read;
    uint8_t period = 1;   // run: the reads repeat the kinds of the last `period` reads...
    uint64_t count = 0;   // ...`count` times, each answered as foretold
    ReadItem read;
    GameResult result;    // gameOver, end
    int64_t status = 0;   // end: the program's exit status
    uint64_t lateNs = 0;  // end: the clock at the end, past the modelled one
    std::vector<SavedFile> saved;  // end: the files saved during the run, as they were left
};
constexpr uint8_t longestPeriod = 4;
constexpr uint64_t longestRun = 0xFFFFFFFFull;

// Writing.
class Writer {
public:
    void byte(uint8_t b) { out.push_back(b); }
    void varint(uint64_t v);
    void zigzag(int64_t v);
    void u16(uint16_t v);
    void u32(uint32_t v);
    void text(std::string_view s);  // varint length, then the bytes
    std::vector<uint8_t> out;
};
// The file's opening: the magic, the format, the header block.
std::vector<uint8_t> encodeOpening(const Header& header);
// A block around items already encoded.
std::vector<uint8_t> encodeBlock(const std::vector<uint8_t>& items);
// Appends one item; a read is written as its difference from p, the
// predictions as they stand before it.
void encodeItem(Writer& w, const Item& item, const Predictions& p);

// Reading.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return pos_ >= size_; }
    bool failed() const { return failed_; }
    std::size_t position() const { return pos_; }
    uint8_t byte();
    uint64_t varint();
    int64_t zigzag();
    uint16_t u16();
    uint32_t u32();
    std::string text(std::size_t limit);
    void bytes(std::vector<uint8_t>& into, std::size_t count);

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};
// Decodes one item at the reader's place; false (with why) when it is not
// one.
bool decodeItem(Reader& r, Item& item, const Predictions& p, std::string& why);

// The whole file, checked: the header, and the items of every whole block
// one after the other. A last block cut short (the recording was stopped
// in the middle of writing it) is left out and noted.
struct Loaded {
    Header header;
    std::vector<uint8_t> items;
    bool cutOff = false;  // the file ends inside a block
};
// Empty, with the reason in why, for a file that is not a replay, is of a
// format this program does not read, or is damaged.
std::optional<Loaded> loadReplay(const std::vector<uint8_t>& file, std::string& why);

}  // namespace replayfile
