// The main menu: its screen, the cursor and its wrap, the items that need no
// game, and the hidden sequence; the title stage and its errors.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/main_menu.h"
#include "graphics/palette_effects.h"
#include "pc/files.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

constexpr uint64_t secondNs = 1'000'000'000ULL;
constexpr uint8_t keyB = 48, keyL = 38, keyO = 24, keyC = 46, keyK = 37, keyS = 31, keyN = 49;
const std::vector<uint8_t> sequenceKeys = {keyB, keyL, keyO, keyC, keyK, keyS};

std::string plainHiddenMessage() {
    std::string plain;
    for (uint8_t b : hiddenMessage) {
        const char c = static_cast<char>(b - hiddenMessageOffset);
        if (c == '\0') break;
        plain += c;
    }
    return plain;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A player who presses the next key whenever the keyboard buffer is empty.
void typeOneByOne(const std::vector<uint8_t>& keys) {
    auto pending = std::make_shared<std::deque<uint8_t>>(keys.begin(), keys.end());
    headless::setDriver({[pending](uint64_t, bool) {
                             if (keystrokesWaiting() == 0 && !pending->empty()) {
                                 pushKeystroke({pending->front(), 0});
                                 pending->pop_front();
                             }
                         },
                         [] { return std::numeric_limits<uint64_t>::max(); }});
}

// Every glyph has pixel 0 of colour 0 and the rest of colour code + 1.
void fillFakeFonts() {
    for (int n = 0; n < 126; ++n) {
        std::fill_n(buffers.fontBuffer + 64 * n, 64, static_cast<uint8_t>(n + 1));
        buffers.fontBuffer[64 * n] = 0;
    }
    for (int g = 0; g < 100; ++g) {
        std::fill_n(buffers.glyphBuffer + 256 * g, 256, static_cast<uint8_t>(g + 33));
        buffers.glyphBuffer[256 * g] = 0;
    }
}

uint8_t cell16(int column, int row) { return video.frameBuffer[320 * (16 * row + 1) + 16 * column + 1]; }
uint8_t cell8(int column, int row) { return video.frameBuffer[320 * (8 * row + 1) + 8 * column + 1]; }

class MenuTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        allocateBuffersForTest();
        fillFakeFonts();
        setGraphicsMode();
    }
    // Runs the menu over the keys, one at a time, then lets it idle until the
    // run is cut off; gives the status and what went to the console.
    int runMenu(const std::vector<uint8_t>& keys, std::string& out) {
        typeOneByOne(keys);
        headless::config.maxNs = headless::now() + 60 * secondNs;
        const std::size_t written = headless::consoleText().size();
        const int status = exitStatusOf([] { runMainMenu(); });
        out = headless::consoleText().substr(written);
        return status;
    }
};

TEST_F(MenuTest, MenuScreenLayout) {
    menu.menuCursor = 4;
    menu.hiddenSequencePos = 3;
    cycle.cyclePhase = 99;
    cycle.cycleBackward = 1;
    video.frameBuffer.fill(200);
    video.targetPalette.fill(20);

    drawMainMenu();

    EXPECT_EQ(cell16(3, 3), 'S' + 1);  // START NEW GAME
    EXPECT_EQ(cell16(3, 4), 'C' + 1);  // CREDITS
    EXPECT_EQ(cell16(3, 7), 'E' + 1);  // EXIT TO DOS
    EXPECT_EQ(cell16(3, 8), 'C' + 1);  // CONTINUE GAME
    EXPECT_EQ(cell16(2, 6), '*' + 1);  // the cursor beside item 4
    EXPECT_EQ(cell16(2, 3), 0);
    EXPECT_EQ(cell8(12, 3), 'P' + 1);  // PILEDROP v1.0
    EXPECT_EQ(cell8(8, 21), '=' + 1);  // =Down
    for (const auto& [offset, code] : std::vector<std::pair<int, char>>{
             {52528, 'd'}, {52592, '~'}, {52640, 'x'}, {52656, 'y'}, {57776, 'z'}}) {
        EXPECT_EQ(video.frameBuffer[offset + 321], code + 1) << code;
    }
    EXPECT_EQ(video.frameBuffer[63999], 0);
    EXPECT_EQ(menu.hiddenSequencePos, 0);
    EXPECT_EQ(cycle.cyclePhase, 0);
    EXPECT_EQ(cycle.cycleBackward, 0);
    EXPECT_EQ(video.colourRegisters[2], 40);
    EXPECT_EQ(video.colourRegisters[3], 20);
}

TEST_F(MenuTest, CursorMovesAndWraps) {
    const uint8_t up = scan::up, down = scan::down, left = scan::left, right = scan::right;
    struct Case {
        std::vector<uint8_t> keys;
        uint16_t cursor;
    };
    const std::vector<Case> cases = {
        {{up}, 6},
        {{left}, 6},
        {{down}, 2},
        {{right}, 2},
        {{up, up}, 5},
        {{down, down, down, down, down}, 6},
        {{down, down, down, down, down, down}, 1},
        {{up, down, scan::space, scan::k}, 1},  // other keys do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        menu.menuCursor = 1;
        std::string out;
        EXPECT_EQ(runMenu(c.keys, out), 124);
        EXPECT_EQ(menu.menuCursor, c.cursor);
        EXPECT_EQ(cell16(2, c.cursor + 2), '*' + 1);
        for (int row = 3; row <= 8; ++row) {
            if (row != c.cursor + 2) {
                EXPECT_NE(cell16(2, row), '*' + 1) << row;
            }
        }
    }
}

TEST_F(MenuTest, ExitWithoutAGameLeavesAtOnce) {
    menu.menuCursor = 5;
    std::string out;
    EXPECT_EQ(runMenu({scan::enter}, out), 0);
}

TEST_F(MenuTest, ExitDuringAGameAsksFirst) {
    struct Case {
        uint8_t answer;
        int status;
    };
    for (const Case& c : {Case{keyN, 124}, Case{scan::esc, 124}, Case{scan::y, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        allocateBuffersForTest();  // a normal exit frees them
        fillFakeFonts();
        menu.menuCursor = 5;
        game.gameInProgress = 1;
        std::string out;
        EXPECT_EQ(runMenu({scan::enter, c.answer}, out), c.status);
        EXPECT_EQ(game.gameInProgress, 1);
        EXPECT_EQ(menu.menuCursor, 5);
    }
}

TEST_F(MenuTest, HiddenSequenceRules) {
    const uint8_t down = scan::down, up = scan::up;
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        int shown;
        uint16_t cursor;
    };
    const std::vector<Case> cases = {
        {"the six keys", sequenceKeys, 1, 1},
        {"the next key closes the message and does nothing else", sequenceKeys + std::vector<uint8_t>{down},
         1, 1},
        {"a key that breaks the sequence is handled as usual",
         std::vector<uint8_t>{keyB, keyL, keyO, down, keyC, keyK, keyS}, 0, 2},
        // The second B breaks the first attempt and does not start another;
        // were it to, the message would show twice and Up would not move.
        {"the first key again does not restart it",
         std::vector<uint8_t>{keyB, keyL, keyB, keyL, keyO, keyC, keyK, keyS, up} + sequenceKeys +
             std::vector<uint8_t>{up},
         1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.menuCursor = 1;
        const auto stored = hiddenMessage;
        std::string out;
        const int status = runMenu(c.keys, out);
        const std::string message = plainHiddenMessage();

        std::size_t shown = 0;
        for (std::size_t at = out.find(message); at != std::string::npos;
             at = out.find(message, at + 1)) {
            ++shown;
        }
        EXPECT_EQ(shown, static_cast<std::size_t>(c.shown));
        EXPECT_EQ(menu.menuCursor, c.cursor);
        EXPECT_EQ(hiddenMessage, stored);  // back in its stored form
        // Left waiting on the message the run ends at the blocked read (3).
        const bool endsOnMessage = c.keys.size() >= 6 &&
                                   std::equal(sequenceKeys.begin(), sequenceKeys.end(),
                                              c.keys.end() - 6);
        EXPECT_EQ(status, endsOnMessage ? 3 : 124);
    }
}

TEST_F(MenuTest, HiddenMessageIsStoredRaisedAndWrittenToTheConsole) {
    const std::string message = plainHiddenMessage();
    EXPECT_EQ(message.size(), 70u);
    EXPECT_EQ(hiddenMessage[70], hiddenMessageOffset);  // the raised zero byte
    for (std::size_t i = 0; i < message.size(); ++i) {
        EXPECT_NE(hiddenMessage[i], static_cast<uint8_t>(message[i]));
    }

    std::string out;
    EXPECT_EQ(runMenu(sequenceKeys, out), 3);
    EXPECT_NE(out.find(message), std::string::npos);
}

// The title stage over small files of our own.
class TitleTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        allocateBuffersForTest();
        setGraphicsMode();
        dir = makeTempDir();
        files.dataDirs = {dir};
        files.dataFiles = {"PTITLE.PCX", "FONTS16.PCX", "PILEDROP.FNT"};
        writeFile(dir + "/PILEDROP.FNT", std::string(8064, '\x0f'));
        writeFile(dir + "/FONTS16.PCX", picture(5, 0));
        writeFile(dir + "/PTITLE.PCX", picture(9, 252));
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ProgramTest::TearDown();
    }
    // A whole screen of one colour, every palette byte the same.
    static std::string picture(uint8_t colour, uint8_t paletteByte) {
        std::string file(128, '\0');
        for (int pixels = 0; pixels < 64000; pixels += 50) {
            file += static_cast<char>(192 + 50);
            file += static_cast<char>(colour);
        }
        file += '\x0c';
        return file + std::string(768, static_cast<char>(paletteByte));
    }
    std::string dir;
};

TEST_F(TitleTest, MissingFilesAreNumberedErrors) {
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"PILEDROP.FNT", "Error #4: Unable to load PILEDROP.FNT"},
                          Case{"FONTS16.PCX", "Error #7: Unable to load FONTS16.PCX"},
                          Case{"PTITLE.PCX", "Error #5: Unable to load PTITLE.PCX"}}) {
        SCOPED_TRACE(c.file);
        files.failReadName = c.file;
        allocateBuffersForTest();  // the error exit frees them
        const std::size_t written = headless::consoleText().size();
        EXPECT_EQ(exitStatusOf([] { showTitle(); }), 1);
        EXPECT_NE(headless::consoleText().find(c.message, written), std::string::npos);
    }
}

TEST_F(TitleTest, KeyDuringTheFadeIsSwallowedAndTheTitleWaits) {
    queueScanCodes({scan::enter});
    const uint64_t start = elapsedFrames();

    EXPECT_EQ(exitStatusOf([] { showTitle(); }), 3);  // waiting for another key

    EXPECT_EQ(keyboard.lastKey, scan::enter);
    EXPECT_EQ(elapsedFrames() - start, 63u);
    EXPECT_EQ(video.colourRegisters[3], 62);  // the title's colours, faded in
    // The glyphs come from the sheet, and the title covers it on the screen.
    EXPECT_TRUE(std::all_of(buffers.glyphBuffer, buffers.glyphBuffer + 25600,
                            [](uint8_t c) { return c == 5; }));
    EXPECT_EQ(video.frameBuffer[12345], 9);
}

TEST_F(TitleTest, KeyAfterTheFadeEndsTheTitle) {
    menu.menuCursor = 4;
    const uint64_t pressAt = 2 * secondNs;
    auto pressed = std::make_shared<bool>(false);
    headless::setDriver({[pressed, pressAt](uint64_t now, bool) {
                             if (!*pressed && now >= pressAt) {
                                 *pressed = true;
                                 pushKeystroke({scan::space, ' '});
                             }
                         },
                         [pressed, pressAt] {
                             return *pressed ? std::numeric_limits<uint64_t>::max() : pressAt;
                         }});

    showTitle();

    EXPECT_EQ(keyboard.lastKey, scan::space);
    EXPECT_EQ(menu.menuCursor, 1);
    // Faded in to 62 at most, read back, faded out by 62: all black.
    EXPECT_EQ(std::count(video.colourRegisters.begin(), video.colourRegisters.end(), 0), 768);
}

}  // namespace
