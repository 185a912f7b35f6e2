/*
 * Packs a game's recorded reads and events into bytes and takes them apart again. Writer and
 * Reader handle numbers and text, encodeItem and decodeItem mirror each other one item at a time,
 * and loadReplay checks a whole file: the magic, a format number, a framed header, then framed
 * blocks of items. Ticks, seconds and retraces are stored as differences from Predictions, so both
 * sides must hold the same predictions at the same item; foretold reads them and settle moves them
 * on. A change to an encoding has to be made in both directions.
 */
#include "pc/replay_format.h"

#include <array>

#include "pc/checksum.h"

namespace replayfile {

namespace {

// The first byte of an item.
constexpr uint8_t codeRun = 0x00;            // 0x00-0x3F: bits 0-1 period - 1, bits 2-5 count - 1 (15: more follows)
// The single codes must stay from 0x40 to 0x7F: decodeItem sorts out runs, ticks and retraces by
// range before it looks at them one by one. A yes or no about a key is part of the code, so it
// takes no further byte.
constexpr uint8_t codeKeyReadyNo = 0x40, codeKeyReadyYes = 0x41;
constexpr uint8_t codeTicks = 0x42, codeSeconds = 0x43, codeRetrace = 0x44, codeWait = 0x45;
constexpr uint8_t codeKey = 0x46, codeKeyLate = 0x47;
constexpr uint8_t codeProbe = 0x48, codeAlloc = 0x49;
constexpr uint8_t codeOpenRead = 0x4A, codeReadBlock = 0x4B, codeCreateFile = 0x4C, codeWriteBlock = 0x4D;
constexpr uint8_t codeCloseFile = 0x4E, codePutInPlace = 0x4F, codeLockFolder = 0x50;
constexpr uint8_t codeQuit = 0x60, codeLeaving = 0x61, codeGameOver = 0x62, codeEnd = 0x63;
constexpr uint8_t codeTicksUp = 0x80;        // 0x80-0xBF: the tick clock 1 to 64 ticks on
constexpr uint8_t codeRetraceSkip = 0xC0;    // 0xC0-0xFF: the retrace 0 to 63 after the foretold one
// The count field has four bits. Its values 0 to 14 mean counts 1 to 15, and 15 says that a varint
// follows.
constexpr uint64_t shortRuns = 15;
// How many steps fit in the six low bits of the short tick and retrace codes.
constexpr uint64_t shortSteps = 64;

// Indexed by the number of the Read kind, so the order here must follow that enumeration.
constexpr std::array<const char*, readKinds> Descriptions{
    "whether a key is waiting", "a key", "the tick clock", "the calendar clock", "a retrace",
    "a wait", "the display probe", "a memory block", "a file to read", "a file's bytes",
    "a file to write", "bytes written", "a file closed", "a saved file put in place", "the folder's lock",
};

// Sums from a file may be anything: they wrap instead of overflowing.
int64_t plus(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }

// Results are 16-bit codes on the recording side; result() in decodeItem refuses larger ones.
void writeResult(Writer& w, int64_t result) { w.varint(static_cast<uint64_t>(result)); }

// Puts the length and the checksum, four bytes each, before the data. loadReplay reads them in
// this order.
std::vector<uint8_t> framed(const std::vector<uint8_t>& data) {
    Writer w;
    w.u32(static_cast<uint32_t>(data.size()));
    w.u32(crc32(0, data.data(), data.size()));
    w.out.insert(w.out.end(), data.begin(), data.end());
    return w.out;
}

}  // namespace

const char* describe(Read kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < Descriptions.size() ? Descriptions[i] : "something unknown";
}

// Kinds without a prediction of their own foretell 0, which for keyReady means that no key is
// waiting.
int64_t foretold(const Predictions& p, Read kind) {
    switch (kind) {
        case Read::keyReady: return 0;
        case Read::ticks: return p.ticks;
        case Read::seconds: return p.seconds;
        case Read::retrace: return static_cast<int64_t>(p.nextFrame);
        case Read::wait: return p.waitMs;
        default: return 0;
    }
}

// Must run with the true answer after each read, or later differences start from the wrong place.
// A clock is expected to stand still, while a retrace is expected to be the frame after the last:
// once frame 10 is settled, 11 is foretold.
void settle(Predictions& p, Read kind, int64_t value) {
    switch (kind) {
        case Read::ticks: p.ticks = value; break;
        case Read::seconds: p.seconds = value; break;
        case Read::retrace: p.nextFrame = static_cast<uint64_t>(value) + 1; break;
        case Read::wait: p.waitMs = value; break;
        default: break;
    }
}

// Seven bits to a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
// 0x02: its low seven bits are 0x2C, and 300 >> 7 leaves 2.
void Writer::varint(uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

void Writer::zigzag(int64_t v) {
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. The left shift is done unsigned so that large values cannot overflow.
    varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void Writer::u16(uint16_t v) {
    byte(static_cast<uint8_t>(v));
    byte(static_cast<uint8_t>(v >> 8));
}

void Writer::u32(uint32_t v) {
    // Low byte first whatever the machine: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::text(std::string_view s) {
    // Cut to nameLimit bytes, since Reader::text fails on anything longer than the limit it is
    // given and the loader passes nameLimit.
    const std::size_t n = s.size() < nameLimit ? s.size() : nameLimit;
    varint(n);
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// Reading past the end gives 0 and sets failed_, which stays set. Callers can therefore read
// several fields in a row and test for failure once afterwards.
uint8_t Reader::byte() {
    if (pos_ >= size_) {
        failed_ = true;
        return 0;
    }
    return data_[pos_++];
}

uint64_t Reader::varint() {
    uint64_t v = 0;
    // Shifts 0 to 63 in steps of 7 allow ten bytes, enough for 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t b = byte();
        if (failed_) return 0;
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            // The tenth byte holds only the top bit.
            if (shift == 63 && b > 1) failed_ = true;
            return v;
        }
    }
    // The tenth byte still promised another, so this is no 64-bit number.
    failed_ = true;
    return 0;
}

int64_t Reader::zigzag() {
    const uint64_t v = varint();
    // The second half is all ones for an odd v and zero for an even one: 3 gives 1 with every bit
    // flipped, which is -2.
    return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1));
}

uint16_t Reader::u16() {
    // Read in a statement of its own, because the order of two byte() calls within one expression
    // is not fixed.
    const uint16_t lo = byte();
    return static_cast<uint16_t>(lo | (byte() << 8));
}

uint32_t Reader::u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
    return v;
}

std::string Reader::text(std::size_t limit) {
    const uint64_t n = varint();
    // Compared with what is left instead of adding n to pos_, as a huge n from the file could wrap
    // the sum around.
    if (failed_ || n > limit || n > size_ - pos_) {
        failed_ = true;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
}

// Leaves the target as it was on failure, and checks the count before any memory is taken for it.
void Reader::bytes(std::vector<uint8_t>& into, std::size_t count) {
    if (failed_ || count > size_ - pos_) {
        failed_ = true;
        return;
    }
    into.assign(data_ + pos_, data_ + pos_ + count);
    pos_ += count;
}

std::vector<uint8_t> encodeOpening(const Header& header) {
    Writer w;
    // The magic and the format number stand outside the frame, so a loader can tell a foreign
    // format before it has to understand any block.
    w.out.assign(magic.begin(), magic.end());
    w.u16(header.format);
    Writer h;
    h.text(header.program);
    h.text(header.recordedOn);
    h.varint(header.pollCostNs);
    // The number of marks goes first, as the loader has no other sign of where the list ends.
    h.varint(header.dataFiles.size());
    for (const DataFileMark& d : header.dataFiles) {
        h.text(d.name);
        h.byte(d.found ? 1 : 0);
        h.varint(d.size);
        h.u32(d.crc);
    }
    const std::vector<uint8_t> block = framed(h.out);
    w.out.insert(w.out.end(), block.begin(), block.end());
    return w.out;
}

std::vector<uint8_t> encodeBlock(const std::vector<uint8_t>& items) { return framed(items); }

// Writes one item as a code byte and its fields. The predictions must be those from before this
// item's answer is settled.
void encodeItem(Writer& w, const Item& item, const Predictions& p) {
    switch (item.type) {
        case Item::Type::run: {
            // Stored in two bits, so a period has to be 1 to 4.
            const uint8_t period = static_cast<uint8_t>(item.period - 1);
            if (item.count <= shortRuns) {
                // Period 2 and count 3 give 1 | 2 << 2, the single byte 0x09.
                w.byte(static_cast<uint8_t>(codeRun | period | (item.count - 1) << 2));
            } else {
                w.byte(static_cast<uint8_t>(codeRun | period | shortRuns << 2));
                // A count of 16 is already implied by the full field, so only the excess is
                // written: 20 becomes 4, and the decoder adds 15 + 1 + 4.
                w.varint(item.count - shortRuns - 1);
            }
            return;
        }
        case Item::Type::quit: w.byte(codeQuit); return;
        case Item::Type::leaving: w.byte(codeLeaving); return;
        case Item::Type::gameOver:
            w.byte(codeGameOver);
            w.varint(item.result.score);
            w.varint(item.result.lines);
            w.varint(item.result.level);
            return;
        case Item::Type::end:
            w.byte(codeEnd);
            // The status may be negative, which a plain varint would spread over ten bytes.
            w.zigzag(item.status);
            w.varint(item.lateNs);
            w.varint(item.result.score);
            w.varint(item.result.lines);
            w.varint(item.result.level);
            w.varint(item.saved.size());
            for (const SavedFile& f : item.saved) {
                w.text(f.name);
                w.varint(f.size);
                w.u32(f.crc);
            }
            return;
        case Item::Type::read: break;
    }
    const ReadItem& r = item.read;
    switch (r.kind) {
        case Read::keyReady: w.byte(r.value != 0 ? codeKeyReadyYes : codeKeyReadyNo); return;
        case Read::ticks: {
            // From a foretold 100 to 103 the step is 3, written as the one byte 0x82. A clock that
            // stood still or went back takes the long form, since the short one begins at step 1.
            const int64_t step = r.value - p.ticks;
            if (step >= 1 && step <= static_cast<int64_t>(shortSteps)) {
                w.byte(static_cast<uint8_t>(codeTicksUp | (step - 1)));
            } else {
                w.byte(codeTicks);
                w.zigzag(step);
            }
            return;
        }
        case Read::seconds:
            w.byte(codeSeconds);
            w.zigzag(r.value - p.seconds);
            return;
        case Read::retrace: {
            // The expected frame itself is skip 0 and costs only the byte 0xC0; unlike with ticks,
            // 0 is a short step here. A frame before the foretold one needs the signed long form.
            const int64_t skip = r.value - static_cast<int64_t>(p.nextFrame);
            if (skip >= 0 && skip < static_cast<int64_t>(shortSteps)) {
                w.byte(static_cast<uint8_t>(codeRetraceSkip | skip));
            } else {
                w.byte(codeRetrace);
                w.zigzag(skip);
            }
            return;
        }
        case Read::wait:
            w.byte(codeWait);
            // The wait is written whole, not as a difference from p.waitMs.
            w.varint(static_cast<uint64_t>(r.value));
            return;
        case Read::key:
            // A key that is not late has its own code and saves the field for the delay.
            w.byte(r.lateNs == 0 ? codeKey : codeKeyLate);
            w.byte(r.scanCode);
            w.byte(r.charCode);
            if (r.lateNs != 0) w.varint(r.lateNs);
            return;
        case Read::probe:
            w.byte(codeProbe);
            w.byte(r.value != 0 ? 1 : 0);
            return;
        case Read::alloc:
            w.byte(codeAlloc);
            w.varint(r.count);
            w.byte(r.value != 0 ? 1 : 0);
            return;
        case Read::openRead:
        case Read::createFile:
        case Read::putInPlace:
            // The three named calls share one layout and differ only in the code.
            w.byte(r.kind == Read::openRead ? codeOpenRead : r.kind == Read::createFile ? codeCreateFile : codePutInPlace);
            w.text(r.name);
            writeResult(w, r.value);
            return;
        case Read::readBlock:
            w.byte(codeReadBlock);
            w.varint(r.count);
            writeResult(w, r.value);
            w.varint(r.moved);
            // Tells the decoder which form follows. The bytes have no length of their own, so
            // r.bytes must hold exactly r.moved of them.
            w.byte(r.crcOnly ? 1 : 0);
            if (r.crcOnly) {
                w.u32(r.crc);
            } else {
                w.out.insert(w.out.end(), r.bytes.begin(), r.bytes.end());
            }
            return;
        case Read::writeBlock:
            w.byte(codeWriteBlock);
            w.varint(r.count);
            // The written bytes themselves are not stored; the playing game produces them again
            // and only their checksum is compared.
            w.u32(r.crc);
            writeResult(w, r.value);
            w.varint(r.moved);
            return;
        case Read::closeFile:
        case Read::lockFolder:
            w.byte(r.kind == Read::closeFile ? codeCloseFile : codeLockFolder);
            writeResult(w, r.value);
            return;
    }
}

// Reads one item and returns false with a reason in why. That string must come in empty, since any
// text in it at the end counts as a failure. Faults are mostly noted and judged at the end, so
// fields may be filled even when the item is refused.
bool decodeItem(Reader& r, Item& item, const Predictions& p, std::string& why) {
    item = Item{};
    const std::size_t at = r.position();
    const uint8_t code = r.byte();
    ReadItem& read = item.read;
    auto readOf = [&](Read kind) {
        item.type = Item::Type::read;
        read.kind = kind;
    };
    auto result = [&] {
        const uint64_t v = r.varint();
        // An oversized result becomes 0x10000 instead of being cut to 16 bits, where it might look
        // like a valid code.
        read.value = v > 0xFFFF ? 0x10000 : static_cast<int64_t>(v);
        if (v > 0xFFFF) why = "a result out of range";
    };
    // The ranges are tested before the single codes: below 0x40 a run, then from the top down
    // retraces and ticks, leaving 0x40 to 0x7F for the switch.
    if (code < codeKeyReadyNo) {
        item.type = Item::Type::run;
        item.period = static_cast<uint8_t>((code & 3) + 1);
        // The byte 0x09 gives period 2 and count 3. A full field gives 16 here, which the next
        // line replaces with the long count.
        item.count = ((code >> 2) & 15) + 1;
        if (item.count > shortRuns) item.count = shortRuns + 1 + r.varint();
        if (item.count > longestRun) why = "a run too long";
    } else if (code >= codeRetraceSkip) {
        readOf(Read::retrace);
        read.value = plus(static_cast<int64_t>(p.nextFrame), code - codeRetraceSkip);
    } else if (code >= codeTicksUp) {
        readOf(Read::ticks);
        // The short form starts at one tick, hence the + 1: 0x80 is one tick on, 0xBF is 64.
        read.value = plus(p.ticks, code - codeTicksUp + 1);
    } else {
        switch (code) {
            case codeKeyReadyNo:
            case codeKeyReadyYes:
                readOf(Read::keyReady);
                read.value = code == codeKeyReadyYes ? 1 : 0;
                break;
            case codeTicks:
                readOf(Read::ticks);
                read.value = plus(p.ticks, r.zigzag());
                break;
            case codeSeconds:
                readOf(Read::seconds);
                read.value = plus(p.seconds, r.zigzag());
                break;
            case codeRetrace:
                readOf(Read::retrace);
                read.value = plus(static_cast<int64_t>(p.nextFrame), r.zigzag());
                break;
            case codeWait:
                readOf(Read::wait);
                // Only the low 16 bits are kept, so a larger number from the file does not fail
                // the item.
                read.value = static_cast<int64_t>(r.varint() & 0xFFFF);
                break;
            case codeKey:
            case codeKeyLate:
                readOf(Read::key);
                read.scanCode = r.byte();
                read.charCode = r.byte();
                if (code == codeKeyLate) read.lateNs = r.varint();
                break;
            case codeProbe:
                readOf(Read::probe);
                read.value = r.byte() != 0 ? 1 : 0;
                break;
            case codeAlloc:
                readOf(Read::alloc);
                read.count = r.varint();
                read.value = r.byte() != 0 ? 1 : 0;
                break;
            case codeOpenRead:
            case codeCreateFile:
            case codePutInPlace:
                readOf(code == codeOpenRead ? Read::openRead : code == codeCreateFile ? Read::createFile : Read::putInPlace);
                read.name = r.text(nameLimit);
                result();
                break;
            case codeReadBlock: {
                readOf(Read::readBlock);
                read.count = r.varint();
                result();
                read.moved = r.varint();
                const uint8_t form = r.byte();
                // Tested before the bytes are fetched, so a block asks the reader for 65535 bytes
                // at most. The upper limit on count matches the 16-bit counts of the file calls.
                if (read.moved > read.count || read.count > 0xFFFF) {
                    why = "more bytes read than asked for";
                } else if (form == 1) {
                    read.crcOnly = true;
                    read.crc = r.u32();
                } else if (form == 0) {
                    r.bytes(read.bytes, static_cast<std::size_t>(read.moved));
                } else {
                    why = "an unknown form of a file's bytes";
                }
                break;
            }
            case codeWriteBlock:
                readOf(Read::writeBlock);
                read.count = r.varint();
                read.crc = r.u32();
                result();
                read.moved = r.varint();
                if (read.moved > read.count || read.count > 0xFFFF) why = "more bytes written than given";
                break;
            case codeCloseFile:
                readOf(Read::closeFile);
                result();
                break;
            case codeLockFolder:
                readOf(Read::lockFolder);
                result();
                break;
            case codeQuit: item.type = Item::Type::quit; break;
            case codeLeaving: item.type = Item::Type::leaving; break;
            case codeGameOver:
            case codeEnd: {
                item.type = code == codeEnd ? Item::Type::end : Item::Type::gameOver;
                if (code == codeEnd) {
                    item.status = r.zigzag();
                    item.lateNs = r.varint();
                }
                // Read in the order encodeItem writes them. They are checked at full width,
                // because the casts below would hide a number that is too large.
                const uint64_t score = r.varint(), lines = r.varint(), level = r.varint();
                if (score > 0xFFFFFFFFu || lines > 0xFFFF || level > 0xFFFF) why = "a result out of range";
                item.result = {static_cast<uint32_t>(score), static_cast<uint16_t>(lines), static_cast<uint16_t>(level)};
                if (code == codeEnd) {
                    const uint64_t files = r.varint();
                    // Stops at the first failure or fault, so a huge number of files claimed by a
                    // short replay does not keep the loop running.
                    for (uint64_t i = 0; i < files && !r.failed() && why.empty(); ++i) {
                        // The 65th entry sets the reason, is still read, and ends the loop.
                        if (i >= 64) why = "too many saved files";
                        SavedFile f;
                        f.name = r.text(nameLimit);
                        const uint64_t size = r.varint();
                        if (size > 0xFFFFFFFFu) why = "a saved file too large";
                        f.size = static_cast<uint32_t>(size);
                        f.crc = r.u32();
                        item.saved.push_back(std::move(f));
                    }
                }
                break;
            }
            default: why = "an unknown item"; break;
        }
    }
    // A more exact reason found above is kept; this one is only for items that simply ran out of
    // bytes.
    if (r.failed() && why.empty()) why = "an item cut short";
    if (!why.empty()) {
        // Counted from the start of the joined items, not from the start of the file.
        why += " at byte " + std::to_string(at) + " of the items";
        return false;
    }
    return true;
}

// Checks from the outside in: magic, format, frames, header, then each item. It returns nothing
// and fills why if one of them is wrong, but a file that merely ends too early is accepted with
// cutOff set, as long as its header and whole items are there.
std::optional<Loaded> loadReplay(const std::vector<uint8_t>& file, std::string& why) {
    // The size is compared first, so the view over the magic never reaches past a short file.
    if (file.size() < magic.size() || std::string_view(reinterpret_cast<const char*>(file.data()), magic.size()) != magic) {
        why = "this is not a PILEDROP replay";
        return std::nullopt;
    }
    Reader r(file.data() + magic.size(), file.size() - magic.size());
    Loaded loaded;
    loaded.header.format = r.u16();
    if (r.failed()) {
        why = "the replay is cut off in its header";
        return std::nullopt;
    }
    // Judged before any block is read, so a newer format gets this message even if its blocks are
    // laid out differently.
    if (loaded.header.format > formatVersion) {
        why = "the replay was made by a newer version of PILEDROP (replay format " +
              std::to_string(loaded.header.format) + "; this version plays formats " +
              std::to_string(oldestFormatVersion) + " to " + std::to_string(formatVersion) + ")";
        return std::nullopt;
    }
    if (loaded.header.format < oldestFormatVersion) {
        why = "the replay is of format " + std::to_string(loaded.header.format) +
              ", which this version of PILEDROP no longer plays";
        return std::nullopt;
    }

    // Every block: its length, its checksum, its bytes.
    std::vector<std::vector<uint8_t>> blocks;
    const std::size_t base = magic.size();
    while (!r.atEnd()) {
        const std::size_t start = r.position();
        const uint32_t length = r.u32();
        const uint32_t crc = r.u32();
        if (r.failed() || length > blockLimit) {
            // A length that was itself cut off is only partly read and says nothing about the
            // block, so it counts as a cut and not as damage.
            if (length > blockLimit && !r.failed()) {
                why = "the replay is damaged (a block too long at byte " + std::to_string(base + start) + ")";
                return std::nullopt;
            }
            // The blocks before this point were whole and are kept; a recording that broke off can
            // still be played up to there.
            loaded.cutOff = true;
            break;
        }
        std::vector<uint8_t> data;
        r.bytes(data, length);
        if (r.failed()) {
            loaded.cutOff = true;
            break;
        }
        // All the bytes are present here, so a wrong sum means changed data and not a missing end.
        // Unlike a cut, it refuses the whole file.
        if (crc32(0, data.data(), data.size()) != crc) {
            why = "the replay is damaged (a block's checksum is wrong at byte " + std::to_string(base + start) + ")";
            return std::nullopt;
        }
        blocks.push_back(std::move(data));
    }
    // The first block is the header, and without it nothing can be played.
    if (blocks.empty()) {
        why = "the replay is cut off in its header";
        return std::nullopt;
    }

    Reader h(blocks[0].data(), blocks[0].size());
    Header& header = loaded.header;
    header.program = h.text(nameLimit);
    header.recordedOn = h.text(nameLimit);
    header.pollCostNs = h.varint();
    const uint64_t dataFiles = h.varint();
    bool tooLarge = false;
    // Reads 64 marks at most, whatever number the file claims; a larger number is refused after
    // the loop.
    for (uint64_t i = 0; i < dataFiles && !h.failed() && i < 64; ++i) {
        DataFileMark d;
        d.name = h.text(nameLimit);
        d.found = h.byte() != 0;
        const uint64_t size = h.varint();
        d.size = static_cast<uint32_t>(size);
        d.crc = h.u32();
        // Remembers an oversized length, since the cast above has already dropped its high bits.
        tooLarge = tooLarge || size > 0xFFFFFFFFu;
        header.dataFiles.push_back(std::move(d));
    }
    // Also limits the cost of a poll to one second.
    if (h.failed() || tooLarge || dataFiles > 64 || header.pollCostNs > 1'000'000'000ULL) {
        why = "the replay's header is damaged";
        return std::nullopt;
    }
    // A virtual poll cheaper than this is none a backend records (the
    // simulator's costs 100 us), and would let a file of a few bytes keep
    // the simulator's playback polling for hours of its own time.
    constexpr uint64_t cheapestVirtualPollNs = 10'000;
    if (header.pollCostNs != 0 && header.pollCostNs < cheapestVirtualPollNs) {
        why = "the replay's header is damaged: a poll of " + std::to_string(header.pollCostNs) +
              " ns, where a recording's cost none or at least " + std::to_string(cheapestVirtualPollNs) + " ns";
        return std::nullopt;
    }

    // The items, checked one by one (their answers are not needed for that).
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        // Blocks are joined before decoding, so an item may begin in one block and end in the
        // next.
        loaded.items.insert(loaded.items.end(), blocks[b].begin(), blocks[b].end());
    }
    Reader items(loaded.items.data(), loaded.items.size());
    // Predictions are only added to values and never change how many bytes an item takes, so empty
    // ones find the same item borders as the real ones.
    const Predictions none;
    Item item;
    std::string bad;
    while (!items.atEnd()) {
        // An item that runs past the last whole block is refused as damage, even when cutOff is
        // set.
        if (!decodeItem(items, item, none, bad)) {
            why = "the replay is damaged (" + bad + ")";
            return std::nullopt;
        }
    }
    return loaded;
}

}  // namespace replayfile
