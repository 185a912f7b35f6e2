// The top ten: the names table (itself a screen text), the scores, the
// ranking rule and the two files "PILEDROP.HI1" and "PILEDROP.HI2".
#include "store/scoreboard.h"

#include <algorithm>
#include <string_view>

#include "engine/game_state.h"
#include "pc/fatal_error.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "store/stored_files.h"

namespace {

constexpr uint16_t nameLineBytes = 30;
constexpr uint16_t nameFieldBytes = 28;
constexpr uint16_t textEndByte = 300;
constexpr uint16_t shownPlaces = 10;
constexpr uint16_t scoreFileBytes = 44;
constexpr uint8_t cr = 13;
constexpr uint8_t textEnd = '$';

constexpr std::array<std::string_view, 10> defaultNames = {
    "Pebble Stackwright", "Captain Linefall", "Dottie Fourblock",
    "Rowan Tumbledown",   "Kip Megabomb",     "Nell Missilebright",
    "Bram Pileworth",     "Tess Rotator",     "Ozzy Dropsmith",
    "Wren Welldigger",
};

constexpr NameTable buildDefaultNames() {
    NameTable t{};
    for (uint16_t i = 0; i < shownPlaces; ++i) {
        const uint16_t line = i * nameLineBytes;
        for (uint16_t c = 0; c < nameFieldBytes; ++c)
            t[line + c] = c < defaultNames[i].size() ? uint8_t(defaultNames[i][c]) : uint8_t('.');
        t[line + 28] = cr;
        t[line + 29] = cr;
    }
    // The filler after the "$" looks like the tail of a line pushed out of
    // tenth place: dots, then CR, CR.
    t[textEndByte] = textEnd;
    for (uint16_t b = textEndByte + 1; b < t.size() - 2; ++b) t[b] = '.';
    t[t.size() - 2] = cr;
    t[t.size() - 1] = cr;
    return t;
}

// The scores file image: 11 scores, least significant byte first.
void scoresToBytes(const ScoreTable& scores, std::array<uint8_t, scoreFileBytes>& bytes) {
    for (std::size_t i = 0; i < scores.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = uint8_t(scores[i] >> (8 * b));
}

void bytesToScores(const std::array<uint8_t, scoreFileBytes>& bytes, ScoreTable& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
        uint32_t v = 0;
        for (std::size_t b = 0; b < 4; ++b) v |= uint32_t(bytes[4 * i + b]) << (8 * b);
        scores[i] = v;
    }
}

// One file read over the start of its table, as loading does: a short file
// leaves the rest of the table as it was, a long one is read up to its size.
// 1 when the file is not there; one that is there but cannot be opened or
// read is the error given, so that it is never saved over.
uint16_t readStored(const char* name, uint8_t* data, uint16_t count, uint16_t error) {
    FileHandle& handle = files.fileHandle;
    uint16_t moved = 0;
    const uint16_t opened = openRead(name, handle);
    if (opened == fileMissing) return 1;
    if (opened != 0 || readBlock(handle, data, count, moved) != 0) reportError(error);
    closeFile(handle);
    handle = noFile;
    return 0;
}

uint16_t readScores(ScoreTable& scores, uint16_t error) {
    std::array<uint8_t, scoreFileBytes> bytes{};
    scoresToBytes(scores, bytes);
    if (readStored(scoresFileName, bytes.data(), scoreFileBytes, error) != 0) return 1;
    bytesToScores(bytes, scores);
    return 0;
}

// Writes one file whole and flushes it; any failure, a short write
// included, is the error. It is put in place afterwards.
void writeWhole(const char* name, const uint8_t* data, uint16_t count, uint16_t error) {
    FileHandle& handle = files.fileHandle;
    uint16_t moved = 0;
    if (createFile(name, handle) != 0) reportError(error);
    if (writeBlock(handle, data, count, moved) != 0 || moved != count) reportError(error);
    const uint16_t closed = closeFile(handle);
    handle = noFile;
    if (closed != 0) reportError(error);
}

// Another copy of the game in the same folder may have saved since this
// one loaded the files or saved them last: what is on disk then differs
// from the tables here. It is taken as it is, so that this copy's new entry
// goes in beside the other's. Read as loading at start-up reads them (over
// the built-in tables), so unchanged files always read as the tables here.
void takeWhatAnotherCopySaved() {
    NameTable names = DefaultNameTable;
    ScoreTable scores = DefaultScoreTable;
    // Both are looked at: neither is saved over when it cannot be read.
    const bool namesThere = readStored(namesFileName, names.data(), uint16_t(names.size()), 9) == 0;
    const bool scoresThere = readScores(scores, 10) == 0;
    if (!namesThere || !scoresThere) return;  // nothing whole on disk to keep
    scoreboard.nameTable = names;
    scoreboard.scoreTable = scores;
}

}  // namespace

constinit const NameTable DefaultNameTable = buildDefaultNames();
constinit const ScoreTable DefaultScoreTable = {1000, 900, 800, 700, 600, 500,
                                                400,  300, 200, 100, 50};

ScoreboardState scoreboard{DefaultNameTable, DefaultScoreTable, {}};

uint16_t loadScoreboard() {
    // The first files the game reads: under the folder's lock, which also
    // clears away what interrupted saves left, and with no other copy
    // halfway through replacing the pair.
    lockFolder(storedFiles);
    uint16_t result = readStored(namesFileName, scoreboard.nameTable.data(),
                                 uint16_t(scoreboard.nameTable.size()), 11);
    if (result == 0) result = readScores(scoreboard.scoreTable, 12);
    unlockFolder();
    return result;
}

// The two files are one record: both are written and flushed, then they
// replace the old pair as one, so that whatever cuts the save short, the
// pair on disk is the old one or the new one, never names beside another
// game's scores.
void saveScoreboard() {
    std::array<uint8_t, scoreFileBytes> bytes{};
    scoresToBytes(scoreboard.scoreTable, bytes);
    writeWhole(namesFileName, scoreboard.nameTable.data(), uint16_t(scoreboard.nameTable.size()), 9);
    writeWhole(scoresFileName, bytes.data(), scoreFileBytes, 10);
    constexpr std::array<const char*, 2> pair{namesFileName, scoresFileName};
    const uint16_t failed = putInPlaceTogether(pair);
    if (failed == 1) reportError(9);
    if (failed == 2) reportError(10);
}

bool qualifiesForTopTen() { return game.score >= scoreboard.scoreTable[shownPlaces - 1]; }

uint16_t placeForScore(uint32_t newScore) {
    uint16_t above = 0;
    while (above < shownPlaces && scoreboard.scoreTable[above] > newScore) ++above;
    return above + 1;
}

void insertScore() {
    if (lockFolder(storedFiles) != 0) reportError(9);
    takeWhatAnotherCopySaved();
    // At most 10 for a score that did not qualify (a loaded table out of
    // order cannot push it further): entry 10 is the spill slot, which holds
    // a whole line, so nothing is written past either table.
    const uint16_t p = placeForScore(game.score) - 1;
    ScoreTable& scores = scoreboard.scoreTable;
    NameTable& names = scoreboard.nameTable;
    for (int j = shownPlaces - 1; j >= int(p); --j) {
        scores[j + 1] = scores[j];
        std::copy_n(names.begin() + j * nameLineBytes, nameLineBytes,
                    names.begin() + (j + 1) * nameLineBytes);
    }
    scores[p] = game.score;
    std::copy_n(scoreboard.nameEntry.begin(), nameLineBytes, names.begin() + p * nameLineBytes);
    names[textEndByte] = textEnd;
    saveScoreboard();
    unlockFolder();
}
