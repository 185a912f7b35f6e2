// Recorded games through the simulator: every script's run recorded and
// played back to the same end, the player's files never touched by a
// playback, and replays that cannot be played refused, saying why.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "pc/checksum.h"
#include "sim_screens_support.h"

using SimReplay = SimScreensTest;

namespace {

// The value of a line "name: value" of the simulator's report.
std::string reportLine(const std::string& out, const std::string& name) {
    const std::size_t at = out.find(name + ": ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 2;
    return out.substr(start, out.find('\n', start) - start);
}

std::string checksumOf(const std::string& bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc32(0, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return text;
}

// The blocks of a replay after its opening (magic and format): each
// changed by edit, then framed again with its checksum.
std::string withBlocksEdited(const std::string& file, const std::function<void(std::string&, std::size_t)>& edit) {
    std::string out = file.substr(0, 10);
    std::size_t at = 10;
    for (std::size_t block = 0; at + 8 <= file.size(); ++block) {
        const uint32_t length = uint32_t(uint8_t(file[at])) | uint32_t(uint8_t(file[at + 1])) << 8 |
                                uint32_t(uint8_t(file[at + 2])) << 16 | uint32_t(uint8_t(file[at + 3])) << 24;
        std::string data = file.substr(at + 8, length);
        edit(data, block);
        const uint32_t crc = crc32(0, reinterpret_cast<const uint8_t*>(data.data()), data.size());
        for (uint32_t v : {static_cast<uint32_t>(data.size()), crc})
            for (int b = 0; b < 4; ++b) out += char(uint8_t(v >> (8 * b)));
        out += data;
        at += 8 + length;
    }
    return out;
}

}  // namespace

// Recording changes nothing a run does or writes, and the playback of each
// recording ends in the same state, with the same sound, to the byte.
TEST_F(SimReplay, EveryScriptsRunPlaysBackToTheSameEnd) {
    for (const auto& entry : std::filesystem::directory_iterator(scriptsDir())) {
        if (entry.path().extension() != ".script") continue;
        const std::string name = entry.path().stem().string();
        const std::string script = readFile(entry.path().string());
        const std::vector<std::string> outputs{"--state", "end.json", "--audio", "end.wav"};
        const SimResult plain = runSim(script, simArgs(outputs), freshRunDir());
        const std::string plainState = readFile("end.json"), plainSound = readFile("end.wav");

        std::vector<std::string> recording = simArgs(outputs);
        recording.insert(recording.end(), {"--record", name + ".pdr"});
        const SimResult recorded = runSim(script, recording, freshRunDir());
        EXPECT_EQ(recorded.status, plain.status) << name;
        EXPECT_EQ(recorded.out, plain.out) << name;
        EXPECT_EQ(recorded.err, plain.err) << name;
        EXPECT_EQ(readFile("end.json"), plainState) << name;

        const SimResult played = runReplay(name + ".pdr", outputs, freshRunDir());
        EXPECT_EQ(played.status, plain.status) << name << "\n" << played.out << played.err;
        EXPECT_EQ(reportLine(played.out, "result"), "as recorded, exit status " + std::to_string(plain.status)) << name;
        EXPECT_EQ(readFile("end.json"), plainState) << name;
        EXPECT_EQ(readFile("end.wav"), plainSound) << name;
    }
}

// The playback reads what the recorded run read and saves nothing: the
// folder it runs in keeps its own files, and the report gives the
// checksums of what the recorded run saved.
TEST_F(SimReplay, APlaybackNeverTouchesThePlayersFiles) {
    const std::string recordedDir = withLowScores(freshRunDir());
    const SimResult game = runSim(screensScript("screens_top_ten"), simArgs({"--record", "top.pdr"}), recordedDir);
    ASSERT_EQ(game.status, 3) << game.out;
    const std::string names = readFile(recordedDir + "/PILEDROP.HI1");
    const std::string scores = readFile(recordedDir + "/PILEDROP.HI2");

    const std::string otherDir = freshRunDir();
    writeFile(otherDir + "/PILEDROP.HI2", "the player's own scores");
    const SimResult played = runReplay("top.pdr", {"--state", "end.json"}, otherDir);
    EXPECT_EQ(played.status, 3) << played.out << played.err;
    EXPECT_EQ(filesIn(otherDir), std::vector<std::string>{"PILEDROP.HI2"});
    EXPECT_EQ(readFile(otherDir + "/PILEDROP.HI2"), "the player's own scores");
    EXPECT_NE(played.out.find("saved: PILEDROP.HI1 330 " + checksumOf(names) + "\n"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("saved: PILEDROP.HI2 44 " + checksumOf(scores) + "\n"), std::string::npos) << played.out;
    EXPECT_EQ(stateBytes(readFile("end.json"), "nameEntry"), nameLineBytes("Tess Tester"));
}

// A recording whose keys were changed is not the recorded run: the game
// asks for other things, or ends otherwise, and the playback says so.
TEST_F(SimReplay, AChangedKeyIsFoundOutOfStep) {
    const SimResult game = runSim(screensScript("play_game_over"), simArgs({"--record", "game.pdr"}), freshRunDir());
    ASSERT_EQ(game.status, 3);
    // Every Space (scan code 57, character 32) taken becomes a Left.
    const std::string changed = withBlocksEdited(readFile("game.pdr"), [](std::string& data, std::size_t block) {
        if (block == 0) return;
        for (std::size_t i = 0; i + 2 < data.size(); ++i)
            if ((data[i] == 0x46 || data[i] == 0x47) && data[i + 1] == 57 && data[i + 2] == 32) data[i + 1] = 75;
    });
    ASSERT_NE(changed, readFile("game.pdr"));
    writeFile("changed.pdr", changed);
    const SimResult played = runReplay("changed.pdr");
    EXPECT_EQ(played.status, 4) << played.out;
    EXPECT_NE(played.err.find("out of step with the recording, after read "), std::string::npos) << played.err;
}

TEST_F(SimReplay, ACutOffRecordingPlaysToWhereItStops) {
    const SimResult game = runSim(screensScript("play_game_over"), simArgs({"--record", "game.pdr"}), freshRunDir());
    ASSERT_EQ(game.status, 3);
    const std::string whole = readFile("game.pdr");
    for (std::size_t keep : {whole.size() - 1, whole.size() / 2}) {
        writeFile("cut.pdr", whole.substr(0, keep));
        const SimResult played = runReplay("cut.pdr");
        EXPECT_EQ(played.status, 2) << keep;
        EXPECT_NE(played.err.find("the recording stops here, before the end of the run"), std::string::npos)
            << keep << ": " << played.err;
    }
    writeFile("cut.pdr", whole.substr(0, 40));
    const SimResult header = runReplay("cut.pdr");
    EXPECT_EQ(header.status, 2);
    EXPECT_NE(header.err.find("cut.pdr: the replay is cut off in its header"), std::string::npos) << header.err;
}

// A recording killed as kill -9 ends it, mid-game: its file plays back to
// where the run stood (it grows as the game is played, and a second in the
// menu has closed the block that took the game there), and says that it was
// cut off.
TEST_F(SimReplay, AKilledRecordingPlaysToWhereItWasKilled) {
    SimProcess game(simArgs({"--record", dir_ + "/killed.pdr"}), freshRunDir());
    game.send("wait 400\nkey Enter\nwait 100\nkey Enter\nwait 200\n"
              "key Space\nwait 40\nkey Left x2\nkey Space\nwait 40\nkey Right x3\nkey Space\nwait 40\n"
              "key Esc\nwait 150\nstate held.json\nstate ready.json\n");
    ASSERT_TRUE(waitForFile(dir_ + "/ready.json"));
    EXPECT_EQ(game.kill().status, 128 + 9);
    const std::string held = readFile("held.json");
    ASSERT_EQ(stateNumber(held, "gameInProgress"), 1);

    const SimResult played = runReplay("killed.pdr", {"--state", "replayed.json"});
    EXPECT_EQ(played.status, 2) << played.out << played.err;
    EXPECT_NE(played.err.find("the recording stops here, before the end of the run (it was cut off)"), std::string::npos)
        << played.err;
    const std::string replayed = readFile("replayed.json");
    for (const char* field : {"gameInProgress", "score", "lines", "level", "currentPiece", "nextPiece"})
        EXPECT_EQ(stateNumber(replayed, field), stateNumber(held, field)) << field;
    EXPECT_EQ(stateNumbers(replayed, "board"), stateNumbers(held, "board"));
    // No more than a second (18 ticks) short of where the run was killed.
    EXPECT_LE(stateNumber(replayed, "ticks"), stateNumber(held, "ticks"));
    EXPECT_GE(stateNumber(replayed, "ticks"), stateNumber(held, "ticks") - 19);
}

TEST_F(SimReplay, ReplaysThatCannotBePlayedAreRefusedSayingWhy) {
    const SimResult game = runSim("wait 100\n", simArgs({"--record", "menu.pdr"}), freshRunDir());
    ASSERT_EQ(game.status, 3);
    const std::string good = readFile("menu.pdr");
    writeFile("foreign.pdr", "GIF89a not a replay at all");
    writeFile("damaged.pdr", good.substr(0, 30) + char(good[30] ^ 0x20) + good.substr(31));
    std::string newer = good;
    newer[8] = 9;
    writeFile("newer.pdr", newer);
    // Data files other than those recorded with.
    const std::string otherData = dir_ + "/otherdata";
    std::filesystem::create_directories(otherData);
    for (const char* f : {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX", "PILEDROP.FNT"})
        std::filesystem::copy_file(dataDir() + "/" + f, otherData + "/" + f);
    writeFile(otherData + "/QOL20M.PCX", readFile(otherData + "/QOL20M.PCX") + "x");

    const struct {
        std::string replay;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"missing.pdr", {}, "cannot read the replay "},
        {"foreign.pdr", {}, "foreign.pdr: this is not a PILEDROP replay"},
        {"damaged.pdr", {}, "damaged.pdr: the replay is damaged (a block's checksum is wrong at byte 10)"},
        {"newer.pdr", {}, "newer.pdr: the replay was made by a newer version of PILEDROP (replay format 9;"},
        {"menu.pdr", {"--data", otherData}, "the data file QOL20M.PCX here ("},
        {"menu.pdr", {"--clock", "5"}, "--replay takes only"},
        {"menu.pdr", {"--script", "x"}, "--replay takes only"},
    };
    for (const auto& c : cases) {
        const SimResult r = runReplay(c.replay, c.args);
        EXPECT_EQ(r.status, 2) << c.replay;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.replay << ": " << r.err;
    }
    const SimResult unwritable = runSim("", {"--record", dir_ + "/no/such/folder/x.pdr"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("could not be saved"), std::string::npos) << unwritable.err;
}
