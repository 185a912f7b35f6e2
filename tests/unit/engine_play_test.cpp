// The falling-piece loop: gravity by the clock, the keys of each key set,
// the hard drop, Esc and F1, and whole games through playGame.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/falling_piece.h"
#include "engine/spawn.h"
#include "engine/status_panel.h"
#include "engine_helpers.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/program_buffers.h"
#include "pc/speaker.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "store/scoreboard.h"

namespace {

int boxColumn() { return game.piecePos - 12 * ((game.piecePos + 1) / 12); }
int boxRow() { return (game.piecePos + 1) / 12; }

// Starts a piece at the spawn place with the gravity timer running from now.
void startPiece(PieceType type)
{
    putPiece(type, 0, 0, 5);
    game.dropBonus = 20;
    game.fallTimerStart = ticks();
}

// Calls `act` whenever virtual time moves, so it can press keys mid-run.
void whileRunning(std::function<void(bool blocked)> act)
{
    headless::setDriver({[act](uint64_t, bool blocked) { act(blocked); }, {}});
}

}  // namespace

struct GravityCase {
    uint16_t level;
    int32_t ticksPerRow;
};

// How a case is shown when it fails (and in the list of tests).
void PrintTo(const GravityCase& c, std::ostream* out) {
    *out << "level " << c.level << ": a row every " << c.ticksPerRow << " ticks";
}

class Gravity : public EngineTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(Gravity, StepsAfterTheLevelsWholeNumberOfTicks)
{
    const GravityCase& c = GetParam();
    game.level = c.level;
    boards.board[boardIndex(3, 5)] = 1;  // the square falls one row, then lands
    startPiece(1);
    const int32_t start = game.fallTimerStart;
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(boxRow(), 1);
    EXPECT_EQ(game.dropBonus, 19);
    // One step and one landing test, each a whole interval apart.
    EXPECT_EQ(ticks() - start, 2 * c.ticksPerRow);
    EXPECT_EQ(game.fallTimerStart - start, 2 * c.ticksPerRow);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Gravity,
    ::testing::Values(GravityCase{1, 23}, GravityCase{2, 22}, GravityCase{3, 21}, GravityCase{4, 21},
                      GravityCase{5, 20}, GravityCase{6, 19}, GravityCase{7, 18}, GravityCase{8, 17},
                      GravityCase{9, 16}, GravityCase{10, 15}, GravityCase{11, 14}, GravityCase{12, 13},
                      GravityCase{13, 12}, GravityCase{14, 11}, GravityCase{15, 11}, GravityCase{16, 10},
                      GravityCase{17, 9}, GravityCase{18, 8}, GravityCase{19, 7}, GravityCase{20, 6},
                      GravityCase{21, 5}, GravityCase{22, 4}, GravityCase{23, 2}, GravityCase{24, 1},
                      GravityCase{25, 1},
                      // Past the table: the last level's speed.
                      GravityCase{26, 1}, GravityCase{1000, 1}, GravityCase{0, 1}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct KeyCase {
    uint16_t keySet;
    uint8_t key;
    int columnMove;
    uint16_t rotation;
};

class SetKeys : public EngineTest, public ::testing::WithParamInterface<KeyCase> {};

std::string keyNameOf(uint8_t code) {
    struct Named {
        uint8_t code;
        const char* name;
    };
    static constexpr Named names[] = {
        {scan::left, "Left"}, {scan::right, "Right"}, {scan::up, "Up"},   {scan::down, "Down"},
        {scan::kp7, "Keypad7"}, {scan::kp9, "Keypad9"}, {scan::kp5, "Keypad5"}, {scan::kp1, "Keypad1"},
        {scan::kp3, "Keypad3"}, {scan::key1, "Key1"}, {scan::key2, "Key2"}, {scan::key3, "Key3"},
        {scan::q, "Q"}, {scan::w, "W"}, {scan::e, "E"}, {scan::a, "A"}, {scan::s, "S"}, {scan::d, "D"},
    };
    for (const Named& n : names)
        if (n.code == code) return n.name;
    return "Scan" + std::to_string(code);
}

const char* effectOf(const KeyCase& c) {
    return c.rotation != 0 ? "Rotates" : c.columnMove < 0 ? "MovesLeft" : c.columnMove > 0 ? "MovesRight" : "DoesNothing";
}

// For example "Set1_Q_MovesLeft".
std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    const KeyCase& c = info.param;
    return "Set" + std::to_string(c.keySet) + "_" + keyNameOf(c.key) + "_" + effectOf(c);
}

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "key set " << c.keySet << ", " << keyNameOf(c.key) << ": " << effectOf(c);
}

TEST_P(SetKeys, MoveOrRotateThePiece)
{
    const KeyCase& c = GetParam();
    game.keySet = c.keySet;
    startPiece(2);
    speaker.log.clear();
    queueScanCodes({c.key, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(boxColumn(), 5 + c.columnMove);
    EXPECT_EQ(game.rotation, c.rotation);
    EXPECT_EQ(speaker.log.empty(), c.columnMove == 0 && c.rotation == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SetKeys,
    ::testing::Values(
        KeyCase{3, scan::left, -1, 0}, KeyCase{3, scan::down, 0, 1}, KeyCase{3, scan::right, 1, 0},
        KeyCase{3, scan::kp7, 0, 0},
        KeyCase{0, scan::kp7, -1, 0}, KeyCase{0, scan::key1, -1, 0}, KeyCase{0, scan::up, 0, 1},
        KeyCase{0, scan::key2, 0, 1}, KeyCase{0, scan::kp9, 1, 0}, KeyCase{0, scan::key3, 1, 0},
        KeyCase{0, scan::left, 0, 0},
        KeyCase{1, scan::left, -1, 0}, KeyCase{1, scan::q, -1, 0}, KeyCase{1, scan::kp5, 0, 1},
        KeyCase{1, scan::w, 0, 1}, KeyCase{1, scan::right, 1, 0}, KeyCase{1, scan::e, 1, 0},
        KeyCase{1, scan::down, 0, 0},
        KeyCase{2, scan::kp1, -1, 0}, KeyCase{2, scan::a, -1, 0}, KeyCase{2, scan::down, 0, 1},
        KeyCase{2, scan::s, 0, 1}, KeyCase{2, scan::kp3, 1, 0}, KeyCase{2, scan::d, 1, 0},
        KeyCase{2, scan::right, 0, 0},
        // A key set past the last acts as the arrow keys.
        KeyCase{9, scan::left, -1, 0}, KeyCase{9, scan::down, 0, 1}, KeyCase{9, scan::q, 0, 0}),
    keyCaseName);

TEST_F(EngineTest, HardDropTakesOneRetracePerRowAndKeepsBonusAndTimer)
{
    startPiece(1);
    const int32_t timer = game.fallTimerStart;
    queueScanCodes({scan::space});
    const uint64_t frames = elapsedFrames();
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(boxRow(), 16);
    EXPECT_EQ(elapsedFrames() - frames, 16u);
    EXPECT_EQ(game.dropBonus, 20);
    EXPECT_EQ(game.fallTimerStart, timer);
    EXPECT_EQ(bottomRows(2), (std::vector<std::string>{"....11....", "....11...."}));
    // Space on a piece already resting lands it at once.
    boards.board[boardIndex(2, 6)] = 1;
    startPiece(1);
    queueScanCodes({scan::space});
    const uint64_t before = elapsedFrames();
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(elapsedFrames(), before);
    EXPECT_EQ(boxRow(), 0);
}

TEST_F(EngineTest, RotationThatCannotTurnIsSilentAndOneThatTurnsSounds)
{
    setBottomRows({"....1....."});  // under the bar's turn
    putPiece(7, 1, 15, 3);           // flat in row 16, blocked by the floor
    game.fallTimerStart = ticks();
    speaker.log.clear();
    queueScanCodes({scan::down, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(game.rotation, 1);
    EXPECT_TRUE(speaker.log.empty());
    // The square turns in place: the index advances, the sound plays.
    boards = BoardState{emptyBoard(), emptyBoard()};
    startPiece(1);
    queueScanCodes({scan::down, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(game.rotation, 1);
    EXPECT_FALSE(speaker.log.empty());
}

TEST_F(EngineTest, RotationInTheLandingPassLandsTheTurnedPieceWhole)
{
    setBottomRows({"...1.1...."});
    putPiece(2, 0, 15, 4);  // resting on two blocks, the delay long passed
    game.fallTimerStart = ticks() - 100;
    queueScanCodes({scan::down, scan::right});  // Down rotates in the arrow set
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(game.rotation, 1);
    EXPECT_EQ(bottomRows(3), (std::vector<std::string>{"....2.....", "....22....", "...121...."}));
    EXPECT_TRUE(keyReady()) << "the landing pass read only one key";
}

TEST_F(EngineTest, SettingAndLevelKeys)
{
    startPiece(3);
    game.level = 25;
    queueScanCodes({scan::k, scan::f, scan::l, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(game.keySet, 0);
    EXPECT_EQ(video.frameBuffer[keySetMarkerOrigin], 4) << "the marker shows set 0";
    EXPECT_EQ(game.soundOn, 0);
    EXPECT_EQ(game.settingsDirty, 1);
    EXPECT_EQ(game.level, 26);
    // Four presses come back to the same set; F turns the sound back on.
    startPiece(3);
    queueScanCodes({scan::k, scan::k, scan::k, scan::k, scan::f, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(game.keySet, 0);
    EXPECT_EQ(game.soundOn, 1);
}

TEST_F(EngineTest, EscSavesTheScreenAndLeavesThePiecePlaced)
{
    allocateBuffersForTest();
    startPiece(4);
    queueScanCodes({scan::right, scan::esc});
    ASSERT_EQ(runFallingPiece(), 1);
    EXPECT_EQ(boards.board[boardIndex(0, 6)], 4);
    EXPECT_EQ(shownCode(0, 6), 4);
    EXPECT_EQ(std::memcmp(buffers.scrBuffer, video.frameBuffer.data(), screenBytes), 0);
}

TEST_F(EngineTest, KeyTakenByTheFadeAfterHelpActsInTheSamePass)
{
    allocateBuffersForTest();
    startPiece(1);
    drawBoard();
    placePiece(1);
    // F1 opens the help, Esc leaves it, and Space pressed during the fade
    // back drops the piece.
    queueScanCodes({scan::f1, scan::esc, scan::space});
    ASSERT_EQ(runFallingPiece(), 0);
    EXPECT_EQ(keyboard.lastKey, scan::space);
    EXPECT_EQ(boxRow(), 16);
    EXPECT_EQ(shownCode(17, 5), 1);
    EXPECT_EQ(shownCode(0, 5), 0);
}

TEST_F(EngineTest, ResumedGameStepsAtOnceWhenTheDelayHasPassed)
{
    allocateBuffersForTest();
    game.gameInProgress = 1;
    game.resumeRequested = 1;
    startPiece(6);
    placePiece(6);
    std::memcpy(buffers.scrBuffer, video.frameBuffer.data(), screenBytes);
    video.frameBuffer.fill(0);
    const uint64_t start = headless::now();
    uint64_t stepped = 0;
    whileRunning([&](bool) {
        if (stepped == 0 && game.piecePos == 17) {
            stepped = headless::now();
            pushKeystroke({scan::esc, 0});
        }
    });
    playGame();
    // The fades' 127 retraces, then the first pass makes the step.
    ASSERT_NE(stepped, 0u);
    EXPECT_LT(stepped - start, frameStartNs(128));
    EXPECT_EQ(game.gameInProgress, 1);
    EXPECT_EQ(shownCode(1, 5), 6) << "the saved screen came back";
}

class GameTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        allocateBuffersForTest();
        oldDir = std::filesystem::current_path();
        runDir = makeTempDir();
        std::filesystem::current_path(runDir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(runDir);
        EngineTest::TearDown();
    }
    // A play field whose tile squares hold tileColour(code), run-length coded
    // like the game's pictures: header, pixels, marker, palette.
    static void writePlayField()
    {
        std::vector<uint8_t> image(screenBytes, 0);
        for (int code = 0; code < tileCount; ++code) {
            const int left = 110 + 10 * (code % 10), top = code < 10 ? 10 : 20;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) image[320 * (top + y) + left + x] = tileColour(code);
        }
        std::string file(128, '\0');
        for (size_t i = 0; i < image.size();) {
            size_t run = 1;
            while (i + run < image.size() && run < 63 && image[i + run] == image[i]) ++run;
            file += char(192 + run);
            file += char(image[i]);
            i += run;
        }
        file += char(12);
        for (int i = 0; i < 768; ++i) file += char(i % 256);
        writeFile("QOL20M.PCX", file);
    }
    std::filesystem::path oldDir;
    std::string runDir;
};

TEST_F(GameTest, MissingPlayFieldIsErrorSix)
{
    EXPECT_EQ(exitStatusOf([] { playGame(); }), 1);
}

TEST_F(GameTest, NewGamePlayedByHardDropsToGameOver)
{
    writePlayField();
    scoreboard.scoreTable.fill(2000000000u);  // no place in the top ten
    game.gameInProgress = 1;
    game.score = 77;
    game.level = 9;
    game.lines = 40;
    boards.board[boardIndex(10, 3)] = 5;  // left from an earlier game
    game.keySet = 0;
    // Space whenever no key waits: the fades and landings take some, every
    // falling piece gets one.
    bool bannerLeft = false;
    whileRunning([&](bool) {
        if (keystrokesWaiting() != 0) return;
        if (game.gameInProgress == 1) {
            pushKeystroke({scan::space, 0});
        } else if (!bannerLeft) {
            pushKeystroke({scan::esc, 0});  // leaves the game-over banner
            bannerLeft = true;
        }
    });
    playGame();
    EXPECT_EQ(game.gameInProgress, 0);
    EXPECT_EQ(game.bestScore, 2000000000u);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lines, 0);
    EXPECT_EQ(game.score, 0u);
    EXPECT_EQ(boards.board[boardIndex(10, 3)], cellEmpty);
    // Pieces stacked in the middle of the well until the top was reached.
    EXPECT_NE(boards.board[boardIndex(17, 5)] | boards.board[boardIndex(17, 6)], cellEmpty);
    EXPECT_GE(std::count_if(boards.board.begin(), boards.board.end(),
                            [](CellCode c) { return c != cellEmpty && c != cellWall; }),
              16);
    EXPECT_EQ(shownCode(17, 1), 0) << "the well was drawn from the captured tiles";
    EXPECT_EQ(video.frameBuffer[keySetMarkerOrigin], 4) << "the marker of set 0 was drawn";
}
