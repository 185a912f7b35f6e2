// The high-score entry: the keys of the name field, the status shown, and
// the whole entry from the first key to the top ten.
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/name_entry.h"
#include "screens_support.h"
#include "store/scoreboard.h"

namespace {

using NameEntry = ScreensTest;

std::string field() { return std::string(scoreboard.nameEntry.begin(), scoreboard.nameEntry.end()); }

// The field as it is stored: 28 places filled up with dots, then two carriage returns, 30 bytes in
// all. A name longer than 28 would be cut by the resize.
std::string dotted(const std::string& name) {
    std::string f = name;
    f.resize(28, '.');
    return f + "\r\r";
}

}  // namespace

TEST_F(NameEntry, KeysOfTheNameField) {
    struct Case {
        const char* what;
        std::vector<uint8_t> codes;
        std::string name;
        bool accepted;  // after the last code
    };
    // A name holds 27 characters at most, so the last of the 28 places stays a dot.
    const std::string full(27, 'x');
    std::vector<uint8_t> fullThenMore(27, 'x');
    fullThenMore.push_back('y');
    std::vector<uint8_t> fullBackAndOne = fullThenMore;
    // The "y" found no room, so the backspace takes away an "x" and "z" fills the freed place: 26
    // times "x", then "z".
    fullBackAndOne.insert(fullBackAndOne.end(), {8, 'z'});
    const Case cases[] = {
        {"enter on nothing", {13}, "", false},
        {"enter on one", {'A', 13}, "A", false},
        {"enter on two", {'A', 'b', 13}, "Ab", true},
        {"two blanks", {' ', ' ', 13}, "  ", true},
        {"backspace on nothing", {8, 8, 'Q'}, "Q", false},
        {"backspace", {'a', 'b', 'c', 8, 'd'}, "abd", false},
        {"full field", fullThenMore, full, false},
        {"full, back, one more", fullBackAndOne, std::string(26, 'x') + "z", false},
        {"ignored codes", {'{', '|', '}', '~', 127, 200, 27, 9, 10, 0, 1, '$', 'k'}, "k", false},
        {"widest accepted", {32, 122, 13}, " z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNameEntry();
        NameEntryResult last = NameEntryResult::typing;
        // Only the answer to the last code is kept, so a case that expects acceptance must end
        // with its Enter.
        for (uint8_t code : c.codes) last = handleNameChar(code);
        EXPECT_EQ(last == NameEntryResult::accepted, c.accepted);
        EXPECT_EQ(field(), dotted(c.name));
        EXPECT_EQ(nameInput.nameLength, c.name.size());
        // The field on the screen shows the same: the name, then dots.
        EXPECT_EQ(textRow(14, 7), dotted(c.name).substr(0, 27));
    }
}

TEST_F(NameEntry, ShowsTheStatusAndThePlaceTheScoreTakes) {
    struct Case {
        uint32_t score;
        const char* place;
    };
    // The order matters: "1" follows "10" and 450 follows 1000, so digits left over from the
    // longer text would spoil the rows compared.
    const Case cases[] = {{100, "10"}, {1000, "1"}, {450, "7"}};
    for (const Case& c : cases) {
        game.score = c.score;
        game.lines = 42;
        game.level = 5;
        startNameEntry();
        EXPECT_EQ(textRow(4), "You made it to the top ten list with");
        EXPECT_EQ(textRow(7), "Score:" + std::to_string(c.score));
        EXPECT_EQ(textRow(8), "Lines:42");
        EXPECT_EQ(textRow(9), "Level:5");
        EXPECT_EQ(textRow(10), std::string("Place:") + c.place);
        EXPECT_EQ(textRow(12), "Enter your name:");
        EXPECT_EQ(textRow(14), "       " + std::string(27, '.'));
    }
}

// Typed as the keyboard delivers them: an extended key gives 0, then its scan
// code, which the Left arrow turns into "K".
TEST_F(NameEntry, EntersTheNameSavesAndShowsTheTopTen) {
    // Above the 900 in second place by default, so the new entry becomes number 1, counted from 0.
    game.score = 950;
    // The first Enter comes after one letter and is refused, so typing goes on. Left adds "K", Esc
    // is ignored, and "e" makes three letters, which the second Enter accepts. The space closes
    // the top ten; without it the screen would go on waiting.
    queueKeystrokes({{0x1e, 'A'}, {0x1c, 13}, {scan::left, 0}, {0x01, 27}, {0x12, 'e'},
                     {0x1c, 13}, {scan::space, ' '}});
    enterHighScore();
    // Each name takes 30 bytes, so the second one lies in bytes 30 to 59.
    EXPECT_EQ(std::string(scoreboard.nameTable.begin() + 30, scoreboard.nameTable.begin() + 60),
              dotted("AKe"));
    EXPECT_EQ(scoreboard.scoreTable[1], 950u);
    EXPECT_EQ(readFile("PILEDROP.HI1"),
              std::string(scoreboard.nameTable.begin(), scoreboard.nameTable.end()));
    EXPECT_EQ(readFile("PILEDROP.HI2").size(), 44u);
    EXPECT_EQ(textRow(6, 2), dotted("AKe").substr(0, 28) + ".....950");
    // Each key was read, the closing space too.
    EXPECT_EQ(keystrokesWaiting(), 0u);
}
