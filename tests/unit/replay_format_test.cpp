// The replay file's bytes: items written and read back, and files that are
// no replay, of another format, damaged or cut off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/checksum.h"
#include "pc/replay_format.h"

namespace {

using namespace replayfile;

// Sets what all reads have in common; the tests fill in name, count, bytes or checksum afterwards
// for the kinds that carry them, and the rest keep their defaults.
ReadItem readOf(Read kind, int64_t value) {
    ReadItem r;
    r.kind = kind;
    r.value = value;
    return r;
}

// The type is left at its default, so a new Item has to stand for a read; were that default
// changed, every item built here would change with it.
Item itemOf(ReadItem r) {
    Item item;
    item.read = std::move(r);
    return item;
}

// Blocks are framed here, so a test can pass any bytes as a block's contents and still get a file
// whose framing and checksums are right. With no blocks the file is the opening alone.
std::vector<uint8_t> fileOf(const Header& header, const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> file = encodeOpening(header);
    for (const auto& b : blocks) {
        const std::vector<uint8_t> framed = encodeBlock(b);
        file.insert(file.end(), framed.begin(), framed.end());
    }
    return file;
}

// Each call builds a new header, so a test can spoil one field without touching what the others
// compare with.
Header sampleHeader() {
    Header h;
    h.program = "PILEDROP v1.0";
    h.recordedOn = "simulator";
    h.pollCostNs = 100000;
    h.dataFiles = {{"PTITLE.PCX", true, 12345, 0xDEADBEEF}, {"PILEDROP.FNT", false, 0, 0}};
    return h;
}

TEST(ReplayFormatTest, ChecksumIsTheStandardOne) {
    const std::string text = "123456789";
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(crc32(0, reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
    // In pieces, the same.
    const uint32_t first = crc32(0, reinterpret_cast<const uint8_t*>(text.data()), 4);
    // The checksum of the first 4 bytes is the starting value for the other 5, so long data can be
    // summed as it passes.
    EXPECT_EQ(crc32(first, reinterpret_cast<const uint8_t*>(text.data()) + 4, 5), 0xCBF43926u);
}

// Every kind of item, in its short and long forms, read back as written,
// each against predictions that stand somewhere in a run.
TEST(ReplayFormatTest, EveryItemReadsBackAsWritten) {
    // Encoding and decoding below use these same predictions for every item. Both sides have to
    // agree on them, since a value may be written as its distance from the predicted one.
    Predictions p;
    p.ticks = 1000;
    p.seconds = 1'700'000'000;
    p.nextFrame = 5000;
    p.waitMs = 1;

    std::vector<Item> items;
    for (uint64_t count : std::initializer_list<uint64_t>{1, 15, 16, 100000, longestRun}) {
        Item run;
        run.type = Item::Type::run;
        // The remainder plus 1 keeps the period within 1 to longestPeriod whatever the count.
        run.period = static_cast<uint8_t>(1 + count % longestPeriod);
        run.count = count;
        items.push_back(run);
    }
    // Measured from the predicted 1000, these are 1, 64 and 65 ticks ahead, then 1 behind, none
    // and 1000 behind. Clocks that stand still or go back must survive as well as the usual next
    // tick.
    for (int64_t t : {1001ll, 1064ll, 1065ll, 999ll, 1000ll, 0ll}) items.push_back(itemOf(readOf(Read::ticks, t)));
    // Against the predicted frame 5000 the distances are 0, 63, 64 and 1000 back.
    for (int64_t f : {5000ll, 5063ll, 5064ll, 4000ll}) items.push_back(itemOf(readOf(Read::retrace, f)));
    items.push_back(itemOf(readOf(Read::seconds, 1'700'000'003)));
    items.push_back(itemOf(readOf(Read::seconds, 0)));
    items.push_back(itemOf(readOf(Read::keyReady, 0)));
    items.push_back(itemOf(readOf(Read::keyReady, 1)));
    // Differs from the predicted wait of 1 ms, so the value itself has to be written.
    items.push_back(itemOf(readOf(Read::wait, 2)));
    items.push_back(itemOf(readOf(Read::probe, 1)));
    for (uint64_t late : {0ull, 123456789ull}) {
        ReadItem key = readOf(Read::key, 0);
        key.scanCode = 57;
        key.charCode = ' ';
        key.lateNs = late;
        items.push_back(itemOf(key));
    }
    ReadItem alloc = readOf(Read::alloc, 1);
    alloc.count = 64008;
    items.push_back(itemOf(alloc));
    for (Read kind : {Read::openRead, Read::createFile, Read::putInPlace}) {
        ReadItem named = readOf(kind, 2);
        named.name = "PILEDROP.HI1";
        items.push_back(itemOf(named));
    }
    // A read of 330 bytes that got 3: the bytes themselves are kept, as many as were moved.
    ReadItem kept = readOf(Read::readBlock, 0);
    kept.count = 330;
    kept.moved = 3;
    kept.bytes = {'A', '$', 13};
    items.push_back(itemOf(kept));
    ReadItem checked = readOf(Read::readBlock, 0);
    checked.count = 64008;
    checked.moved = 41000;
    // This read keeps a checksum in place of its 41000 bytes, so bytes stays empty while moved
    // still tells the length.
    checked.crcOnly = true;
    checked.crc = 0x12345678;
    items.push_back(itemOf(checked));
    ReadItem written = readOf(Read::writeBlock, 1);
    written.count = 44;
    written.moved = 12;
    written.crc = 0xCAFEF00D;
    items.push_back(itemOf(written));
    items.push_back(itemOf(readOf(Read::closeFile, 1)));
    items.push_back(itemOf(readOf(Read::lockFolder, 0)));
    for (Item::Type type : {Item::Type::quit, Item::Type::leaving}) {
        Item event;
        event.type = type;
        items.push_back(event);
    }
    Item over;
    over.type = Item::Type::gameOver;
    // The first number is too large for a signed 32-bit value and the second is the top of the
    // 16-bit range, so a narrower or signed field would show.
    over.result = {4'000'000'000u, 65535, 26};
    items.push_back(over);
    Item end;
    end.type = Item::Type::end;
    // A negative status has to come back with its sign.
    end.status = -3;
    end.lateNs = 77;
    end.result = {12, 3, 1};
    end.saved = {{"PILEDROP.HI1", 330, 0xAABBCCDD}, {"PILEDROP.HI2", 44, 1}};
    items.push_back(end);

    for (const Item& item : items) {
        Writer w;
        encodeItem(w, item, p);
        Reader r(w.out.data(), w.out.size());
        Item back;
        std::string why;
        ASSERT_TRUE(decodeItem(r, back, p, why)) << why;
        // The decoder must take exactly the bytes the encoder wrote: one too many or too few would
        // start the next item of a block in the wrong place.
        EXPECT_TRUE(r.atEnd());
        // All fields are compared for all types, so those an item does not carry must come back at
        // their defaults too.
        EXPECT_EQ(back.type, item.type);
        EXPECT_EQ(back.period, item.period);
        EXPECT_EQ(back.count, item.count);
        EXPECT_EQ(back.read.kind, item.read.kind);
        EXPECT_EQ(back.read.value, item.read.value) << describe(item.read.kind);
        EXPECT_EQ(back.read.count, item.read.count);
        EXPECT_EQ(back.read.moved, item.read.moved);
        EXPECT_EQ(back.read.lateNs, item.read.lateNs);
        EXPECT_EQ(back.read.scanCode, item.read.scanCode);
        EXPECT_EQ(back.read.charCode, item.read.charCode);
        EXPECT_EQ(back.read.name, item.read.name);
        EXPECT_EQ(back.read.bytes, item.read.bytes);
        EXPECT_EQ(back.read.crcOnly, item.read.crcOnly);
        EXPECT_EQ(back.read.crc, item.read.crc);
        EXPECT_EQ(back.result, item.result);
        EXPECT_EQ(back.status, item.status);
        EXPECT_EQ(back.lateNs, item.lateNs);
        EXPECT_EQ(back.saved, item.saved);
    }
}

TEST(ReplayFormatTest, CommonReadsTakeOneByte) {
    Predictions p;
    p.ticks = 10;
    p.nextFrame = 20;
    // One byte is enough near the predictions: tick 11 is one past 10, frame 20 is the predicted
    // one and 25 is five further on. Values far from them may take more.
    for (const ReadItem& r : {readOf(Read::ticks, 11), readOf(Read::retrace, 20), readOf(Read::retrace, 25),
                              readOf(Read::keyReady, 0), readOf(Read::keyReady, 1)}) {
        Writer w;
        encodeItem(w, itemOf(r), p);
        EXPECT_EQ(w.out.size(), 1u) << describe(r.kind);
    }
}

TEST(ReplayFormatTest, HeaderAndItemsLoadBack) {
    Writer items;
    encodeItem(items, itemOf(readOf(Read::probe, 1)), {});
    const std::vector<uint8_t> file = fileOf(sampleHeader(), {items.out, items.out});
    std::string why;
    const auto loaded = loadReplay(file, why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded->header.format, formatVersion);
    EXPECT_EQ(loaded->header.program, "PILEDROP v1.0");
    EXPECT_EQ(loaded->header.recordedOn, "simulator");
    EXPECT_EQ(loaded->header.pollCostNs, 100000u);
    EXPECT_EQ(loaded->header.dataFiles, sampleHeader().dataFiles);
    // The contents of the two blocks are joined with their framing taken off, so items can be read
    // straight across the join.
    EXPECT_EQ(loaded->items.size(), 2 * items.out.size());
    EXPECT_FALSE(loaded->cutOff);
}

// A recording stopped in the middle of a block keeps every whole block.
TEST(ReplayFormatTest, AFileCutInsideABlockKeepsTheWholeBlocks) {
    Writer items;
    encodeItem(items, itemOf(readOf(Read::probe, 1)), {});
    const std::vector<uint8_t> whole = fileOf(sampleHeader(), {items.out, items.out});
    const std::size_t oneBlock = encodeBlock(items.out).size();
    // At least one byte of the second block is left each time. A cut of the whole block is not
    // tried, as that file would end cleanly after the first one.
    for (std::size_t cut = 1; cut < oneBlock; ++cut) {
        const std::vector<uint8_t> file(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
        std::string why;
        const auto loaded = loadReplay(file, why);
        ASSERT_TRUE(loaded) << cut << ": " << why;
        EXPECT_TRUE(loaded->cutOff);
        // Nothing of the broken block may show up, not even items that were whole before the cut.
        EXPECT_EQ(loaded->items, items.out);
    }
}

TEST(ReplayFormatTest, FilesThatCannotBePlayedSayWhy) {
    Writer items;
    encodeItem(items, itemOf(readOf(Read::probe, 1)), {});
    const std::vector<uint8_t> good = fileOf(sampleHeader(), {items.out});
    // Works on a copy, so each case differs from the good file in one byte.
    auto changed = [&](std::size_t at, uint8_t to) {
        std::vector<uint8_t> f = good;
        f[at] = to;
        return f;
    };
    Header newer = sampleHeader();
    // The message expected below spells out formats 2 and 1 to 1, so it has to be edited whenever
    // formatVersion or oldestFormatVersion changes.
    newer.format = formatVersion + 1;
    Header older = sampleHeader();
    older.format = oldestFormatVersion - 1;
    Header cheapPolls = sampleHeader();
    // The opening is encoded as usual around this value, so the refusal has to come from the poll
    // cost and not from a checksum.
    cheapPolls.pollCostNs = 339;
    // Both bad blocks are framed with right checksums, so the loader gets past those and has to
    // find the fault by reading the items.
    std::vector<uint8_t> unknownItem = fileOf(sampleHeader(), {{0x70}});
    std::vector<uint8_t> itemCutShort = fileOf(sampleHeader(), {{0x46, 57}});
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a PILEDROP replay"},
        {"another file", {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6}, "not a PILEDROP replay"},
        {"magic only", std::vector<uint8_t>(magic.begin(), magic.end()), "cut off in its header"},
        {"newer format", fileOf(newer, {}), "newer version of PILEDROP (replay format 2; this version plays formats 1 to 1)"},
        {"older format", fileOf(older, {}), "format 0, which this version of PILEDROP no longer plays"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 14), "cut off in its header"},
        {"header byte changed", changed(20, good[20] ^ 1), "checksum is wrong"},
        {"item byte changed", changed(good.size() - 1, 0x47), "checksum is wrong"},
        {"polls too cheap to be recorded", fileOf(cheapPolls, {}), "a poll of 339 ns"},
        {"unknown item", unknownItem, "an unknown item at byte 0"},
        {"item cut short", itemCutShort, "an item cut short"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(loadReplay(c.file, why)) << c.what;
        // Looks for a part of the message, so the wording around it can change; a failed load has
        // to fill why.
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
