// The title, the main menu and the hidden message, played through the whole
// program in the simulator over the real data files.
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

// Runs a script of tests/sim with its "OUT/" paths sent to a fresh folder.
struct ScriptRun {
    std::string out;  // the folder of its outputs
    SimResult result;
};

// The folder stays on disk after the call, so whoever calls this must remove it; SimMenuTest::run
// notes it for TearDown.
ScriptRun runScript(const std::string& name) {
    ScriptRun run;
    run.out = makeTempDir();
    std::string script = readFile(scriptsDir() + "/" + name);
    for (std::size_t at = script.find("OUT/"); at != std::string::npos; at = script.find("OUT/", at)) {
        script.replace(at, 4, run.out + "/");
        // Goes on behind the inserted path and its slash. A temporary folder whose own path held
        // "OUT/" would otherwise be matched again and the loop would not end.
        at += run.out.size() + 1;
    }
    run.result = runSim(script, {"--max-seconds", "600"});
    return run;
}

// The quotes and the colon are part of the search, so a name is not found inside a longer one. The
// first match counts. A missing field fails the test but lets it run on with -1.
long long field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no field " << name;
        return -1;
    }
    // A long long takes at most 20 characters with its sign, so 24 are enough, and stoll stops at
    // the first character that is no digit.
    return std::stoll(json.substr(at + key.size(), 24));
}

// The pixels may be indexed as 320 x 200 only when read is true; after a failure rgb can be empty
// or of another size.
struct Picture {
    std::vector<uint8_t> rgb;  // 320 x 200, three bytes a pixel
    bool read = false;
};

Picture readPng(const std::string& path) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    // Has to stand between the two libpng calls: the first fills in the file's own format, and
    // both the buffer size and the conversion follow the one set here. A 320 x 200 picture then
    // takes 192000 bytes.
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    p.read = png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0 &&
             image.width == 320 && image.height == 200;
    return p;
}

// How many pixels of the rows [firstRow, lastRow) differ between two pictures.
int differingPixels(const Picture& a, const Picture& b, int firstRow, int lastRow) {
    int n = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Rows are packed without padding: the pixel at x = 5, y = 2 starts at byte 3 * (640 +
            // 5) = 1935. Nothing is checked against the vector's size, so callers assert read
            // first.
            const std::size_t at = 3 * (320 * y + x);
            // A pixel counts once, however many of its three colours differ.
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2]) ++n;
        }
    }
    return n;
}

std::string plainHiddenMessage() {
    std::string plain;
    // Takes the offset off each element but the last, which is left out. Comparing i + 1 also
    // keeps an empty message from wrapping below zero.
    for (std::size_t i = 0; i + 1 < hiddenMessage.size(); ++i) {
        plain += static_cast<char>(hiddenMessage[i] - hiddenMessageOffset);
    }
    return plain;
}

class SimMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running at all.
        if (!fileExists(dataDir() + "/PTITLE.PCX")) GTEST_SKIP() << "the data files are not built";
    }
    void TearDown() override {
        // Runs after a failed ASSERT too, since that only leaves the test body.
        for (const std::string& dir : dirs) std::filesystem::remove_all(dir);
    }
    ScriptRun run(const std::string& name) {
        ScriptRun r = runScript(name);
        dirs.push_back(r.out);
        return r;
    }
    std::string state(const ScriptRun& r, const std::string& name) { return readFile(r.out + "/" + name); }
    std::vector<std::string> dirs;
};

TEST_F(SimMenuTest, TitleThenMenuThenANewGame) {
    const ScriptRun r = run("menu_title_to_game.script");
    EXPECT_EQ(r.result.status, 3) << r.result.err;

    const std::string title = state(r, "title.json");
    EXPECT_EQ(field(title, "lastKey"), 0);
    EXPECT_EQ(field(title, "gameInProgress"), 0);
    const std::string menuState = state(r, "menu.json");
    EXPECT_EQ(field(menuState, "lastKey"), 28);
    EXPECT_EQ(field(menuState, "menuCursor"), 1);
    EXPECT_EQ(field(menuState, "gameInProgress"), 0);
    const std::string play = state(r, "game.json");
    EXPECT_EQ(field(play, "gameInProgress"), 1);
    EXPECT_EQ(field(play, "level"), 1);
    // Which piece comes first is left open; only its range is checked.
    EXPECT_GE(field(play, "currentPiece"), 1);
    EXPECT_LE(field(play, "currentPiece"), 7);

    const Picture titleShot = readPng(r.out + "/title.png");
    const Picture menuShot = readPng(r.out + "/menu.png");
    const Picture playShot = readPng(r.out + "/play.png");
    // Stops here on an unreadable picture, as differingPixels would index past its end.
    ASSERT_TRUE(titleShot.read && menuShot.read && playShot.read);
    // A little under a sixth of the 64000 pixels, so a small change within the same screen does
    // not pass for a new one.
    EXPECT_GT(differingPixels(titleShot, menuShot, 0, 200), 10000);
    EXPECT_GT(differingPixels(menuShot, playShot, 0, 200), 10000);
}

TEST_F(SimMenuTest, WrapAndItems) {
    const ScriptRun r = run("menu_items.script");
    EXPECT_EQ(r.result.status, 0) << r.result.err;  // left by EXIT TO DOS and Y

    EXPECT_EQ(field(state(r, "wrapped.json"), "menuCursor"), 6);
    const std::string suspended = state(r, "suspended.json");
    EXPECT_EQ(field(suspended, "gameInProgress"), 1);  // CONTINUE GAME started one
    EXPECT_EQ(field(suspended, "menuCursor"), 6);
    const std::string kept = state(r, "kept.json");
    EXPECT_EQ(field(kept, "menuCursor"), 1);
    EXPECT_EQ(field(kept, "gameInProgress"), 1);  // N kept the game
    // A new game could deal the same piece again, so the start of its fall timer is compared as
    // well.
    EXPECT_EQ(field(kept, "currentPiece"), field(suspended, "currentPiece"));
    EXPECT_EQ(field(kept, "fallTimerStart"), field(suspended, "fallTimerStart"));
    const std::string screens = state(r, "screens.json");
    EXPECT_EQ(field(screens, "menuCursor"), 4);
    EXPECT_EQ(field(screens, "gameInProgress"), 1);
    const std::string asked = state(r, "asked.json");
    EXPECT_EQ(field(asked, "menuCursor"), 5);
    EXPECT_EQ(field(asked, "gameInProgress"), 1);
    const std::string renewed = state(r, "renewed.json");
    EXPECT_EQ(field(renewed, "menuCursor"), 1);
    EXPECT_EQ(field(renewed, "gameInProgress"), 1);
    EXPECT_GT(field(renewed, "fallTimerStart"), field(asked, "fallTimerStart"));  // a new first piece
}

TEST_F(SimMenuTest, HiddenMessageOnTheConsoleAndTheScreen) {
    const ScriptRun r = run("menu_hidden.script");
    EXPECT_EQ(r.result.status, 3) << r.result.err;

    const std::string message = plainHiddenMessage();
    // Must be an ASSERT: an empty message would be found in any output, and the search below would
    // prove nothing.
    ASSERT_EQ(message.size(), 70u);
    EXPECT_NE(r.result.out.find(message), std::string::npos);
    EXPECT_EQ(field(state(r, "hidden.json"), "lastKey"), 31);  // S, the sixth key
    EXPECT_EQ(field(state(r, "hidden.json"), "menuCursor"), 1);
    EXPECT_EQ(field(state(r, "after.json"), "menuCursor"), 1);  // the closing key did nothing else
    const std::string half = state(r, "half.json");
    const std::string next = state(r, "half_next.json");
    EXPECT_EQ(field(half, "hiddenSequencePos"), 3);
    EXPECT_EQ(field(state(r, "after.json"), "hiddenSequencePos"), 0);  // drawn anew, from the start
    EXPECT_EQ(field(next, "cycleBackward"), field(half, "cycleBackward"));
    // The phase moves by 3 between the two states, up when cycleBackward is 0 and down otherwise:
    // from 10 it goes to 13 or to 7. This holds only if the direction did not turn in between,
    // hence the check before it.
    EXPECT_EQ(field(next, "cyclePhase") - field(half, "cyclePhase"), field(half, "cycleBackward") == 0 ? 3 : -3);
    EXPECT_EQ(field(half, "buffersAllocated"), 1);

    const Picture before = readPng(r.out + "/before.png");
    const Picture hidden = readPng(r.out + "/hidden.png");
    // The rows compared next hold 5120 pixels, of which more than 300 must differ.
    ASSERT_TRUE(before.read && hidden.read);
    // The message's two lines of 40 characters at the top-left corner.
    EXPECT_GT(differingPixels(before, hidden, 0, 16), 300);
}

}  // namespace
