// The top ten: ranking, insertion, the two files and their failures.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "pc/files.h"
#include "screens_support.h"
#include "store/scoreboard.h"

namespace {

// Builds one 30-byte line of the name table: the name padded with dots to 28 characters, then two
// carriage returns. "Sam" gets 25 dots; a name longer than 28 characters is cut.
std::string nameLine(const std::string& name) {
    std::string line = name;
    line.resize(28, '.');
    return line + "\r\r";
}

// The whole table as 330 bytes: ten lines of 30, then the spill line at offsets 300-329.
std::string namesBytes() {
    return std::string(scoreboard.nameTable.begin(), scoreboard.nameTable.end());
}

// Lays the scores out as the file holds them, four bytes each with the lowest first: 650 (0x028A)
// becomes 8A 02 00 00.
std::string scoreBytes(const std::vector<uint32_t>& scores) {
    std::string s;
    for (uint32_t v : scores)
        for (int b = 0; b < 4; ++b) s += char(uint8_t(v >> (8 * b)));
    return s;
}

// Puts a finished line where insertScore() takes the new name from. All 30 bytes are copied with
// no check of the size, so nameEntry must have room for them.
void setEntry(const std::string& name) {
    const std::string line = nameLine(name);
    std::copy(line.begin(), line.end(), scoreboard.nameEntry.begin());
}

// Removing a file that is not there is no error, so this may be called before anything was saved.
void removeScoreFiles() {
    std::filesystem::remove("PILEDROP.HI1");
    std::filesystem::remove("PILEDROP.HI2");
}

using Scoreboard = ScreensTest;

}  // namespace

TEST(DefaultScoreboard, HasTheTopTenLayout) {
    for (int i = 0; i < 10; ++i) {
        // Both carriage returns must stand at offsets 28 and 29 of each line, since insertion
        // moves whole 30-byte lines.
        EXPECT_EQ(DefaultNameTable[30 * i + 28], 13) << i;
        EXPECT_EQ(DefaultNameTable[30 * i + 29], 13) << i;
        for (int c = 0; c < 28; ++c) {
            const uint8_t b = DefaultNameTable[30 * i + c];
            EXPECT_TRUE(b >= 32 && b <= 122 && b != '$') << i << "," << c;
        }
    }
    // The first "$" stands right after the tenth line, so text read up to it is the top ten
    // without the spill line.
    EXPECT_EQ(DefaultNameTable[300], '$');
    EXPECT_EQ(std::count(DefaultNameTable.begin(), DefaultNameTable.begin() + 300, '$'), 0);
    // Eleven scores: the last, 50, belongs to the spill slot and is not part of the top ten.
    EXPECT_EQ(DefaultScoreTable,
              (ScoreTable{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 50}));
}

// Each score against the default table: the place it takes, where the old
// entries go, and that the place shown before the entry is the place taken.
TEST_F(Scoreboard, RanksAndInserts) {
    struct Case {
        uint32_t score;
        bool qualifies;
        uint16_t place;
        ScoreTable after;
    };
    // A score takes the place of the first entry that is not above it, so a tie goes in front:
    // 1000 takes place 1, and 100 takes place 10 and pushes the old 100 into the spill slot. 550
    // passes 600 and stops at 500, place 6. 99 is below the tenth score and gets 11, which means
    // no place.
    const Case cases[] = {
        {1000, true, 1, {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {1001, true, 1, {1001, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {550, true, 6, {1000, 900, 800, 700, 600, 550, 500, 400, 300, 200, 100}},
        {100, true, 10, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 100}},
        {99, false, 11, {}},
        {0, false, 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The insertion of the case before shifted both tables, so each case starts from the
        // defaults again.
        scoreboard = ScoreboardState{DefaultNameTable, DefaultScoreTable, {}};
        removeScoreFiles();  // the case before saved its own
        game.score = c.score;
        EXPECT_EQ(qualifiesForTopTen(), c.qualifies);
        EXPECT_EQ(placeForScore(c.score), c.place);
        // For these cases the empty "after" table is never compared.
        if (!c.qualifies) continue;
        setEntry("NEW ONE");
        insertScore();
        EXPECT_EQ(scoreboard.scoreTable, c.after);
        const std::string names = namesBytes();
        const std::string old = std::string(DefaultNameTable.begin(), DefaultNameTable.end());
        // Place 6 starts at byte 150: the lines before it stay, and those from it on move down by
        // 30 bytes. For place 10 the moved part within the top ten is empty.
        const std::size_t at = 30 * (c.place - 1);
        EXPECT_EQ(names.substr(0, at), old.substr(0, at));
        EXPECT_EQ(names.substr(at, 30), nameLine("NEW ONE"));
        EXPECT_EQ(names.substr(at + 30, 300 - at - 30), old.substr(at, 300 - at - 30));
        // The old tenth line is in the spill slot, its first byte now the "$".
        EXPECT_EQ(names[300], '$');
        // The old tenth line began at 270 and now begins at 300; its first byte gave way to the
        // "$", so 29 bytes are left to compare.
        EXPECT_EQ(names.substr(301), old.substr(271, 29));
        EXPECT_EQ(names.substr(328), "\r\r");
    }
}

TEST_F(Scoreboard, ZeroQualifiesOnlyAgainstATenthScoreOfZero) {
    scoreboard.scoreTable = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    game.score = 0;
    EXPECT_TRUE(qualifiesForTopTen());
    EXPECT_EQ(placeForScore(0), 10);
    setEntry("ZERO");
    insertScore();
    // The old zero moves to the eleventh entry, so the scores look the same as before; only the
    // name line below shows that the insertion took place.
    EXPECT_EQ(scoreboard.scoreTable, (ScoreTable{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(namesBytes().substr(270, 30), nameLine("ZERO"));
}

// A hand-edited table out of order still ranks by the same rule and never
// writes past its eleven entries.
TEST_F(Scoreboard, OutOfOrderTableStaysInBounds) {
    // The tenth entry, 6, is below 7, so the score qualifies, and the first entry, 5, is already
    // not above it, so it takes place 1. All others move down one and 77 drops out.
    scoreboard.scoreTable = {5, 10, 7000, 3, 900, 2, 1, 8000, 4, 6, 77};
    game.score = 7;
    EXPECT_TRUE(qualifiesForTopTen());
    EXPECT_EQ(placeForScore(7), 1);
    setEntry("AB");
    insertScore();
    EXPECT_EQ(scoreboard.scoreTable, (ScoreTable{7, 5, 10, 7000, 3, 900, 2, 1, 8000, 4, 6}));

    // Every entry above the score: it can only reach the spill slot.
    removeScoreFiles();
    // All ten places hold 50, so 7 gets place 11: it overwrites the 1 in the last entry and
    // nothing moves. The "$" must still end the top ten afterwards.
    scoreboard.scoreTable = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 1};
    game.score = 7;
    EXPECT_EQ(placeForScore(7), 11);
    insertScore();
    EXPECT_EQ(scoreboard.scoreTable[9], 50u);
    EXPECT_EQ(scoreboard.scoreTable[10], 7u);
    EXPECT_EQ(scoreboard.nameTable[300], '$');
}

TEST_F(Scoreboard, SavesBothFilesByteForByteAndLoadsThemBack) {
    game.score = 650;
    setEntry("Sam");
    insertScore();
    const std::string names = namesBytes();
    EXPECT_EQ(readFile("PILEDROP.HI1"), names);
    EXPECT_EQ(readFile("PILEDROP.HI2"),
              scoreBytes({1000, 900, 800, 700, 650, 600, 500, 400, 300, 200, 100}));
    // Exactly two entries in the folder: the save left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator{}),
              2);

    const ScoreTable saved = scoreboard.scoreTable;
    // Empties the tables in memory, so that what is compared below can only have come from the
    // files.
    scoreboard = ScoreboardState{};
    EXPECT_EQ(loadScoreboard(), 0);
    EXPECT_EQ(namesBytes(), names);
    EXPECT_EQ(scoreboard.scoreTable, saved);
}

// The names and the scores count only as a pair: with one of them missing, loading reports 1,
// whichever it is. Both files have their full size here, 330 and 44 bytes, so only the absence
// decides.
TEST_F(Scoreboard, EitherFileMissingIsNotFound) {
    writeFile("PILEDROP.HI1", std::string(330, 'x'));
    EXPECT_EQ(loadScoreboard(), 1);
    std::filesystem::remove("PILEDROP.HI1");
    writeFile("PILEDROP.HI2", std::string(44, 'x'));
    EXPECT_EQ(loadScoreboard(), 1);
}

// Short files replace only what they hold; long files are read up to the
// size of the tables.
TEST_F(Scoreboard, ReadsWhatTheFilesHoldUpToTheTableSize) {
    writeFile("PILEDROP.HI1", "Short");
    // Six bytes: one whole score and the lower half of the second. The 900 there has a zero upper
    // half, so 01 02 over its lower half gives 0x0201; the third score stays 800.
    writeFile("PILEDROP.HI2", scoreBytes({77}) + std::string("\x01\x02", 2));
    EXPECT_EQ(loadScoreboard(), 0);
    EXPECT_EQ(namesBytes(), "Short" + std::string(DefaultNameTable.begin() + 5, DefaultNameTable.end()));
    EXPECT_EQ(scoreboard.scoreTable,
              (ScoreTable{77, 0x0201, 800, 700, 600, 500, 400, 300, 200, 100, 50}));

    writeFile("PILEDROP.HI1", std::string(330, 'N') + "TAIL");
    // The twelfth score, 99, lies past the 44 bytes of the table and must not be read, like the
    // "TAIL" after the names.
    writeFile("PILEDROP.HI2", scoreBytes({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 99}));
    EXPECT_EQ(loadScoreboard(), 0);
    EXPECT_EQ(namesBytes(), std::string(330, 'N'));
    EXPECT_EQ(scoreboard.scoreTable, (ScoreTable{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

// Errors 9 to 12 end the program; a failed save leaves the old file whole.
TEST_F(Scoreboard, FailuresEndTheProgramAndKeepTheOldFiles) {
    const std::string oldNames(330, 'o');
    const std::string oldScores = scoreBytes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    struct Case {
        const char* readFails;
        const char* writeFails;
    };
    // One failure per case, two on loading and two on saving; the empty name stands for the side
    // that does not fail.
    const Case cases[] = {{"PILEDROP.HI1", ""}, {"PILEDROP.HI2", ""},
                          {"", "PILEDROP.HI1"}, {"", "PILEDROP.HI2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.readFails) + c.writeFails);
        writeFile("PILEDROP.HI1", oldNames);
        writeFile("PILEDROP.HI2", oldScores);
        // Both names are set every time, which also takes back the failure of the case before.
        files.failReadName = c.readFails;
        files.failWriteName = c.writeFails;
        if (*c.readFails != '\0') {
            EXPECT_EQ(exitStatusOf([] { loadScoreboard(); }), 1);
        } else {
            game.score = 5000;
            EXPECT_EQ(exitStatusOf([] { insertScore(); }), 1);
        }
        abandonOpenFiles();
        // Neither file is replaced before both are written.
        EXPECT_EQ(readFile("PILEDROP.HI1"), oldNames);
        EXPECT_EQ(readFile("PILEDROP.HI2"), oldScores);
        // A failed save must not leave its temporary files either.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                std::filesystem::directory_iterator{}),
                  2);
    }
}
