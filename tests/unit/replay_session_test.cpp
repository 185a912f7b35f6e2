// Recording and playback at the emulated PC's services: the answers given
// back as recorded, on a clock that follows the recorded one, and a game
// that asks for something else stopped at once, saying where.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/files.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/quit_request.h"
#include "pc/replay.h"
#include "pc/video.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "sim_screens_support.h"
#include "test_support.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a short run reads, in the order a game reads it: the probe, a
// memory block, a pause on the tick clock, a waiting screen's retraces and
// polls, a key waited for, a tone, the calendar and a file.
struct Answers {
    bool probe = false;
    bool block = false;
    std::vector<int32_t> ticks;
    std::vector<bool> ready;
    std::vector<uint8_t> keys;
    uint32_t seconds = 0;
    uint16_t opened = 0;
    std::string read;
    uint64_t clockAtEnd = 0;
    bool operator==(const Answers&) const = default;
};

Answers aShortRun() {
    Answers a;
    a.probe = probeDisplay();
    uint8_t* block = allocBuffer(100);
    a.block = block != nullptr;
    freeBuffer(block);
    const int32_t start = ticks();
    for (int32_t t = start; t < start + 3; t = ticks()) a.ticks.push_back(t);
    for (int i = 0; i < 5; ++i) {
        waitRetrace();
        a.ready.push_back(keyReady());
    }
    a.keys.push_back(readScanCode());
    a.keys.push_back(readScanCode());  // waited for: the clock jumps to it
    waitMs(1);
    a.seconds = secondsNow();
    FileHandle handle = noFile;
    a.opened = openRead("PILEDROP.CFG", handle);
    if (a.opened == 0) {
        std::vector<uint8_t> buffer(10);
        uint16_t moved = 0;
        readBlock(handle, buffer.data(), 10, moved);
        a.read.assign(buffer.begin(), buffer.begin() + moved);
        closeFile(handle);
    }
    a.clockAtEnd = nowNs();
    return a;
}

class ReplaySessionTest : public TempDirTest {
protected:
    // A run recorded with two keys (one waiting at the third retrace, one
    // coming 300 ms after the reads begin), a calendar and a settings file.
    Answers record() {
        writeFile("PILEDROP.CFG", std::string("\x01\x00\x02\x00rest!", 10));
        headless::config.calendarStart = 1'700'000'000;
        static int keys;
        keys = 0;
        headless::setDriver({[](uint64_t now, bool) {
                                 if (keys == 0 && framesAt(now) >= 3) pushKeystroke({scan::left, 0}), ++keys;
                                 if (keys == 1 && now >= 300'000'000) pushKeystroke({scan::space, ' '}), ++keys;
                             },
                             [] { return keys < 2 ? uint64_t{300'000'000} : UINT64_MAX; }});
        RecordingSetup setup;
        setup.path = dir_ + "/run.pdr";
        setup.recordedOn = "test";
        setup.pollCostNs = headless::pollStepNs;
        std::string why;
        EXPECT_TRUE(startRecording(setup, why)) << why;
        const Answers a = aShortRun();
        EXPECT_EQ(exitStatusOf([] { exitProgram(0); }), 0);
        return a;
    }

    // Everything back as it was at the start, and the recording to play.
    void startPlaying() {
        const std::vector<uint8_t> file = bytesOf(dir_ + "/run.pdr");
        resetProgram();
        std::remove("PILEDROP.CFG");  // what the game read comes from the replay
        std::string why;
        ASSERT_TRUE(startPlayback(file, why)) << why;
    }
};

TEST_F(ReplaySessionTest, PlaybackGivesTheRecordedAnswersOnTheRecordedClock) {
    const Answers recorded = record();
    EXPECT_EQ(recorded.keys, (std::vector<uint8_t>{scan::left, scan::space}));
    EXPECT_EQ(recorded.opened, 0);
    startPlaying();
    const Answers played = aShortRun();
    EXPECT_EQ(played, recorded);  // on the simulator's rules, to the nanosecond
    EXPECT_EQ(exitStatusOf([] { exitProgram(0); }), 0);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::finished);
    EXPECT_EQ(playbackExitStatus(), 0);
}

TEST_F(ReplaySessionTest, AGameThatAsksForSomethingElseIsStoppedThere) {
    record();
    startPlaying();
    probeDisplay();
    allocBuffer(100);
    EXPECT_EQ(exitStatusOf([] { keyReady(); }), outOfStepStatus);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::outOfStep);
    EXPECT_EQ(playbackOutcome().message,
              "out of step with the recording, after read 2 (tick 0, 0:00.0 into the run; retrace 0; 0 games over): "
              "the game asks for whether a key is waiting, the recording holds the tick clock");
}

TEST_F(ReplaySessionTest, WhatTheGameAsksForIsCheckedToo) {
    record();
    const struct {
        const char* what;
        void (*differs)();
        const char* says;
    } cases[] = {
        {"another block", [] { probeDisplay(), allocBuffer(200); }, "a memory block of 200 bytes, the recorded run for one of 100"},
        {"the end too soon", [] { probeDisplay(), exitProgram(0); }, "the game ends here with status 0, the recording holds a memory block"},
    };
    for (const auto& c : cases) {
        startPlaying();
        EXPECT_EQ(exitStatusOf(c.differs), outOfStepStatus) << c.what;
        EXPECT_NE(playbackOutcome().message.find(c.says), std::string::npos) << c.what << ": " << playbackOutcome().message;
    }
}

TEST_F(ReplaySessionTest, AnotherEndStatusIsOutOfStep) {
    record();
    startPlaying();
    aShortRun();
    EXPECT_EQ(exitStatusOf([] { exitProgram(1); }), outOfStepStatus);
    EXPECT_NE(playbackOutcome().message.find("the game ends with status 1, the recorded run with status 0"), std::string::npos);
}

TEST_F(ReplaySessionTest, ARecordingCutOffStopsWhereItEnds) {
    record();
    std::vector<uint8_t> file = bytesOf(dir_ + "/run.pdr");
    file.resize(file.size() - 3);  // the end's block is left unfinished
    resetProgram();
    std::string why;
    ASSERT_TRUE(startPlayback(file, why)) << why;
    EXPECT_EQ(exitStatusOf([] {
                  aShortRun();
                  exitProgram(0);
              }),
              cutOffStatus);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::cutOff);
    EXPECT_NE(playbackOutcome().message.find("cut off in the middle of writing"), std::string::npos);
}

// A recording in a file of its own grows as the run goes, at least every
// second of its clock, without a save, even on a screen that only waits (a
// retrace and a look at the keys, again and again: one long run). What is
// on the disk while it runs (as a kill would leave it) plays to there and
// says that it was cut off. The file only ever grows.
TEST_F(ReplaySessionTest, ARecordingOfItsOwnGrowsAsTheRunGoes) {
    RecordingSetup setup;
    setup.path = dir_ + "/run.pdr";
    setup.pollCostNs = headless::pollStepNs;
    std::string why;
    ASSERT_TRUE(startRecording(setup, why)) << why;
    static int frames;
    static const auto waitFor = [](int until) {
        for (; frames < until; ++frames) {
            waitRetrace();
            keyReady();
        }
    };
    frames = 0;
    waitFor(35);
    const std::string early = readFile(setup.path);
    waitFor(245);  // three seconds on
    const std::string later = readFile(setup.path);
    EXPECT_EQ(exitStatusOf([] { exitProgram(0); }), 0);
    const std::string whole = readFile(setup.path);
    EXPECT_GT(later.size(), early.size());
    EXPECT_GT(whole.size(), later.size());
    EXPECT_EQ(later.substr(0, early.size()), early);
    EXPECT_EQ(whole.substr(0, later.size()), later);

    resetProgram();
    ASSERT_TRUE(startPlayback(std::vector<uint8_t>(later.begin(), later.end()), why)) << why;
    frames = 0;
    EXPECT_EQ(exitStatusOf([] { waitFor(1000); }), cutOffStatus);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::cutOff);
    EXPECT_NE(playbackOutcome().message.find("(it was cut off)"), std::string::npos) << playbackOutcome().message;
    // At most a second (70 retraces) short of where the run stood.
    EXPECT_GE(frames, 245 - 71);
    EXPECT_LE(frames, 245);
}

// A quit request answered during the recording is answered at the same
// read in the playback, and a request from outside only stops the watching.
TEST_F(ReplaySessionTest, AQuitIsAnsweredWhereItWasRecorded) {
    static int answeredAtTick;
    RecordingSetup setup;
    setup.path = dir_ + "/run.pdr";
    setup.pollCostNs = headless::pollStepNs;
    std::string why;
    ASSERT_TRUE(startRecording(setup, why)) << why;
    quitRequest.answer = [] {
        answeredAtTick = ticks();
        exitProgram(0);
    };
    headless::setDriver({[](uint64_t now, bool) {
                             if (now >= 100'000'000 && !quitRequest.answering) requestQuit();
                         },
                         [] { return uint64_t{100'000'000}; }});
    EXPECT_EQ(exitStatusOf([] {
                  for (;;) keyReady();
              }),
              0);
    const int recordedTick = answeredAtTick;

    const std::vector<uint8_t> file = bytesOf(setup.path);
    resetProgram();
    ASSERT_TRUE(startPlayback(file, why)) << why;
    quitRequest.answer = [] {
        answeredAtTick = ticks();
        exitProgram(0);
    };
    answeredAtTick = -1;
    EXPECT_EQ(exitStatusOf([] {
                  for (;;) keyReady();
              }),
              0);
    EXPECT_EQ(answeredAtTick, recordedTick);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::finished);

    // The watcher's own quit: no answer of the game's runs.
    resetProgram();
    ASSERT_TRUE(startPlayback(file, why)) << why;
    quitRequest.answer = [] { ADD_FAILURE() << "the game's answer ran"; };
    requestQuit();
    EXPECT_EQ(exitStatusOf([] { answerQuitRequest(); }), 0);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::stopped);
}

// The last game kept: a run with no game over leaves the last one alone;
// the first game over puts the new one in place, whole, at once.
TEST_F(ReplaySessionTest, TheLastGameIsReplacedOnlyByAGamePlayed) {
    writeFile("last", "the game before");
    RecordingSetup setup;
    setup.path = dir_ + "/last";
    setup.keepAsLast = true;
    std::string why;
    ASSERT_TRUE(startRecording(setup, why)) << why;
    keyReady();
    EXPECT_EQ(exitStatusOf([] { exitProgram(0); }), 0);
    EXPECT_EQ(readFile("last"), "the game before");

    resetProgram();
    ASSERT_TRUE(startRecording(setup, why)) << why;
    keyReady();
    noteGameOver({120, 1, 1});
    const std::string atGameOver = readFile("last");
    EXPECT_EQ(atGameOver.substr(0, 8), "PDREPLAY");
    ASSERT_TRUE(replayfile::loadReplay(std::vector<uint8_t>(atGameOver.begin(), atGameOver.end()), why)) << why;
    ticks();
    EXPECT_EQ(exitStatusOf([] { exitProgram(0); }), 0);
    const std::string atEnd = readFile("last");

    // Kept at a game over, a recording plays to that game's end and stops
    // there as recorded: the run went on, but that is where it was kept.
    resetProgram();
    ASSERT_TRUE(startPlayback(std::vector<uint8_t>(atGameOver.begin(), atGameOver.end()), why)) << why;
    keyReady();
    noteGameOver({120, 1, 1});
    EXPECT_EQ(exitStatusOf([] { ticks(); }), 0);
    EXPECT_EQ(playbackOutcome().kind, PlaybackOutcome::Kind::endsAtGameOver);
    EXPECT_GT(atEnd.size(), atGameOver.size());
    EXPECT_EQ(atEnd.substr(0, atGameOver.size()), atGameOver);
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"last"});
}

}  // namespace
