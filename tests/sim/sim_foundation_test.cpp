// The simulator's own interface: the start-up log on standard output, exit
// statuses, fault injection, the script parser and determinism.
#include <filesystem>

#include "sim_runner.h"
#include "test_support.h"

namespace {

const std::string Banner =
    "\x20PILEDROP v1.0 - (c) 2026 the PILEDROP developers, free to copy and play      ";

const std::string AllocationLog =
    "\r\n\r\nInit -\r\nAllocating memory blocks..."
    "\r\n   Scr_ptr OK at 1A2F:0000 "
    "\r\n   Clip_ptr OK at 29D1:0000 "
    "\r\n   Font_ptr OK at 3973:0000 "
    "\r\n   Font16_ptr OK at 3B6D:0000 ";

TEST(SimulatorTest, StartUpLogIsWrittenByteForByte) {
    const SimResult r = runSim("", {"--data", "/nonexistent-data-folder"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, Banner + AllocationLog +
                         "\r\nLoading scoreboard...\r\n   Scoreboard not found, creating new..."
                         "\r\nSearching config file...\r\n   Config not found, setting default values..."
                         "\r\nInit playloop..."
                         "\r\nError #4: Unable to load PILEDROP.FNT!\r\n");
}

TEST(SimulatorTest, FailedAllocationsReportErrorOne) {
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    for (int n = 1; n <= 4; ++n) {
        const SimResult r = runSim("", {"--fail-alloc", std::to_string(n), "--state", dir + "/end.json"});
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_NE(readFile(dir + "/end.json").find("\"buffersAllocated\": 0,"), std::string::npos) << n;
        const std::string tail = "\r\nError #1: Not enough memory!\r\n";
        ASSERT_GE(r.out.size(), tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << n;
        // Only the lines of the blocks that were allocated come before it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), 'K'), n - 1) << n;
    }
}

TEST(SimulatorTest, MissingDisplayGoesOnOnlyWithY) {
    const std::string question = "\r\nError #2: VGA video card not detected!\r\n\r\nDo you want to continue?";
    const SimResult no = runSim("key N\n", {"--no-display"});
    EXPECT_EQ(no.status, 1);
    EXPECT_EQ(no.out, question);
    // Quitting (the window closed, a signal) is a no.
    const SimResult quit = runSim("quit\n", {"--no-display"});
    EXPECT_EQ(quit.status, 1);
    EXPECT_EQ(quit.out, question);
    const SimResult yes = runSim("key Y\n", {"--no-display", "--data", "/nonexistent-data-folder"});
    EXPECT_EQ(yes.status, 1);
    EXPECT_EQ(yes.out.substr(0, question.size() + Banner.size()), question + Banner);
}

// A quit that is the script's last line, after a wait, while the game waits
// for a key, is answered as a quit there is: not lost at the script's end.
TEST(SimulatorTest, AQuitAtTheScriptsEndIsAnsweredWhereverTheGameWaits) {
    struct Case {
        const char* where;
        std::string script;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {"the title", "wait 500\nquit\n", {}, 0},
        {"the menu", "wait 400\nkey Enter\nwait 200\nquit\n", {}, 0},
        {"a question", "wait 400\nkey Enter\nwait 150\nkey Enter\nwait 200\nkey Esc\nwait 150\nkey Enter\nwait 200\nquit\n",
         {}, 0},
        {"the question after error 2", "wait 50\nquit\n", {"--no-display"}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(runSim(c.script, c.args).status, c.status) << c.where;
}

TEST(SimulatorTest, BadCommandLinesAndScriptLinesAreStatusTwo) {
    const SimResult badLine = runSim("wait 5\n# fine\nkey NoSuchKey\n");
    EXPECT_EQ(badLine.status, 2);
    EXPECT_NE(badLine.err.find("line 3"), std::string::npos) << badLine.err;
    EXPECT_TRUE(badLine.out.empty());
    // A repeat count past what the keyboard buffer holds, or a bound on
    // virtual time past what its nanosecond count can hold, cannot be
    // carried out: refused rather than spun on or wrapped.
    for (const char* line : {"wait\n", "key A x0\n", "jump 3\n", "shot\n", "idle now\n", "quit now\n",
                             "key Space x16\n", "key Space x4294967295\n", "key Space x4294967296\n"}) {
        EXPECT_EQ(runSim(line).status, 2) << line;
    }
    EXPECT_EQ(runSim("key Space x15\n", {"--max-seconds", "0"}).status, 124);
    EXPECT_EQ(runSim("", {"--bogus"}).status, 2);
    EXPECT_EQ(runSim("", {"--clock", "soon"}).status, 2);
    for (const char* seconds : {"18446744074", "99999999999999"}) {
        EXPECT_EQ(runSim("", {"--max-seconds", seconds}).status, 2) << seconds;
    }
    EXPECT_EQ(runSim("", {"--max-seconds", "18446744073"}).status, 3);
}

TEST(SimulatorTest, VirtualTimeIsBounded) {
    // Start-up alone takes more than one virtual second.
    const SimResult r = runSim("wait 100000\n", {"--max-seconds", "1"});
    EXPECT_EQ(r.status, 124);
}

TEST(SimulatorTest, IdleWaitsOutFadesAndStopsAtTheNextKeyWait) {
    // Each key lands where the game waits for one: the title, then the menu.
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    const SimResult r = runSim("idle\nkey Enter  # closes the title\nidle\nkey Down\nidle # the menu\n",
                               {"--state", dir + "/state"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(readFile(dir + "/state").find("\"menuCursor\": 2,"), std::string::npos);
}

TEST(SimulatorTest, TheSameScriptGivesTheSameRun) {
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    const std::string script = "wait 200\nkey Enter\nwait 100\nkey Enter\nwait 300\nkey Space\nwait 50\n";
    std::vector<SimResult> runs;
    for (int i = 0; i < 2; ++i) {
        const std::string run = dir + "/run" + std::to_string(i);
        runs.push_back(runSim(script, {"--state", dir + "/state" + std::to_string(i),
                                       "--screenshot", dir + "/shot" + std::to_string(i), "--clock", "1000"},
                              run));
    }
    EXPECT_EQ(runs[0].status, 3);
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(readFile(dir + "/state0"), readFile(dir + "/state1"));
    EXPECT_EQ(readFile(dir + "/shot0"), readFile(dir + "/shot1"));
    EXPECT_NE(readFile(dir + "/state0").find("\"frames\""), std::string::npos);
}

}  // namespace
