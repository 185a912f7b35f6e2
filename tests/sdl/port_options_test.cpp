// The port's options: the INI file with good, bad and damaged values, the
// flags over the file, and the atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sys/sdl/options/command_line.h"
#include "sys/sdl/options/port_options.h"

namespace {

using namespace portoptions;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OptionsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-options-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST(PortOptions, NoFileAndEmptyTextGiveTheGameAsItAlwaysWas) {
    Warnings w;
    const PortOptions o = parseOptionsText("", w);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(o, PortOptions{});
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.windowWidth, 0);
    EXPECT_EQ(o.scaling, Scaling::fit);
    EXPECT_EQ(o.volume, 100);
    EXPECT_TRUE(o.pauseOnFocusLoss);
    EXPECT_TRUE(o.controllers);
}

TEST(PortOptions, GoodValuesAreTakenAndWrittenBackAlike) {
    Warnings w;
    const PortOptions o = parseOptionsText(
        "; a comment\n[window]\nfullscreen = YES\nsize = 1280x960\nposition = -20,40\nscale = integer\n"
        "[sound]\nvolume = 35\n[play]\npause_on_focus_loss = off\ncontrollers = false\n",
        w);
    EXPECT_TRUE(w.empty()) << w.front();
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_TRUE(o.placed);
    EXPECT_EQ(o.windowX, -20);
    EXPECT_EQ(o.windowY, 40);
    EXPECT_EQ(o.scaling, Scaling::integer);
    EXPECT_EQ(o.volume, 35);
    EXPECT_FALSE(o.pauseOnFocusLoss);
    EXPECT_FALSE(o.controllers);

    Warnings again;
    EXPECT_EQ(parseOptionsText(optionsText(o), again), o);
    EXPECT_TRUE(again.empty());
}

TEST(PortOptions, EachBadValueWarnsOnceAndKeepsItsDefault) {
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"[window]\nfullscreen = maybe", "window.fullscreen"},
        {"[window]\nsize = 100x100", "window.size"},
        {"[window]\nsize = 1280", "window.size"},
        {"[window]\nsize = 99999x480", "window.size"},
        {"[window]\nposition = left", "window.position"},
        {"[window]\nscale = stretch", "window.scale"},
        {"[sound]\nvolume = 101", "sound.volume"},
        {"[sound]\nvolume = -1", "sound.volume"},
        {"[sound]\nvolume = 5O", "sound.volume"},
        {"[play]\ncontrollers = 2", "play.controllers"},
        {"[play]\nspeed = 3", "play.speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Warnings w;
        EXPECT_EQ(parseOptionsText(c.line, w), PortOptions{});
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(c.named), std::string::npos) << w[0];
    }
}

TEST(PortOptions, ADamagedTextKeepsWhatItCanRead) {
    Warnings w;
    const std::string damaged = std::string("[sound]\nvolume = 40\n\x01\x02garbage without equals\n[window\n") +
                                "\x1b[31mscale = integer\n" + std::string(3, '\0') + "fullscreen = yes\n";
    const PortOptions o = parseOptionsText(damaged, w);
    EXPECT_EQ(o.volume, 40);
    EXPECT_FALSE(o.fullscreen) << "nothing after the NUL byte is read";
    ASSERT_FALSE(w.empty());
    for (const std::string& line : w) {
        for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "a warning carries no control bytes: " << line;
    }
}

TEST(PortOptions, FlagsOverrideTheFileForOneRun) {
    Warnings w;
    PortOptions o = parseOptionsText("[window]\nscale = integer\n[sound]\nvolume = 20\n", w);
    const CommandLine line =
        applyCommandLine({"--fullscreen", "--window", "800x600", "--scale=fit", "--volume", "70"}, o, w);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(line.action, Action::play);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.scaling, Scaling::fit);
    EXPECT_EQ(o.volume, 70);
    EXPECT_TRUE(line.set.fullscreen && line.set.window && line.set.scale && line.set.volume);
}

TEST(PortOptions, ABadFlagValueWarnsAndLeavesTheOptionAsItWas) {
    Warnings w;
    PortOptions o;
    o.volume = 20;
    const CommandLine line = applyCommandLine({"--volume", "loud", "--scale", "huge", "--window=1x1"}, o, w);
    EXPECT_EQ(line.action, Action::play);
    EXPECT_EQ(w.size(), 3u);
    EXPECT_EQ(o.volume, 20);
    EXPECT_EQ(o.scaling, Scaling::fit);
    EXPECT_EQ(o.windowWidth, 0);

    Warnings w2;
    applyCommandLine({"--volume"}, o, w2);
    EXPECT_EQ(w2.size(), 1u) << "a flag without its value";
}

TEST(PortOptions, HelpVersionAndUnknownFlags) {
    struct Case {
        std::vector<std::string> args;
        Action action;
    };
    const Case cases[] = {
        {{"--help"}, Action::help},
        {{"-h"}, Action::help},
        {{"--version"}, Action::version},
        {{"--version", "--help"}, Action::help},
        {{"--fast"}, Action::badUsage},
        {{"--fullscreen=yes"}, Action::badUsage},
        {{"game.ini"}, Action::badUsage},
    };
    for (const Case& c : cases) {
        PortOptions o;
        Warnings w;
        EXPECT_EQ(applyCommandLine(c.args, o, w).action, c.action) << c.args.front();
    }
    const std::string file = ::testing::TempDir() + "piledrop/piledrop.ini";
    const std::string help = helpText(file);
    for (const std::string& flag : {std::string("--fullscreen"), std::string("--window WxH"),
                                    std::string("--scale fit"), std::string("--scale integer"),
                                    std::string("--volume N"), std::string("--help"), std::string("--version"), file}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(versionText(), "PILEDROP v1.0\n");
}

TEST(PortOptions, PathFollowsTheConfigFolderOfTheDesktop) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptConfig = savedConfig ? savedConfig : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keptHome = savedHome ? savedHome : "";

    // Made-up folders under the test's scratch folder; nothing is created.
    const std::string home = ::testing::TempDir() + "player";
    const std::string config = ::testing::TempDir() + "cfg";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(optionsPath(), config + "/piledrop/piledrop.ini");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(optionsPath(), home + "/.config/piledrop/piledrop.ini") << "a relative folder is ignored";
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(optionsPath(), home + "/.config/piledrop/piledrop.ini");

    if (savedConfig) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(OptionsFolder, SaveMakesTheFoldersAndLoadReadsItBack) {
    const std::string path = dir + "/config/piledrop/piledrop.ini";
    PortOptions o;
    o.windowWidth = 960;
    o.windowHeight = 720;
    o.volume = 0;
    std::string reason;
    ASSERT_TRUE(saveOptions(path, o, reason)) << reason;
    Warnings w;
    EXPECT_EQ(loadOptions(path, w), o);
    EXPECT_TRUE(w.empty());
    // Nothing left beside it.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir + "/config/piledrop")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(OptionsFolder, AFailedSaveLeavesTheOldFileWhole) {
    const std::string path = dir + "/piledrop.ini";
    {
        std::ofstream("" + path) << "[sound]\nvolume = 12\n";
    }
    const std::string before = slurp(path);
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    if (access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user who may write anywhere";
    PortOptions o;
    o.volume = 90;
    std::string reason;
    EXPECT_FALSE(saveOptions(path, o, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(slurp(path), before);
}

TEST_F(OptionsFolder, ASaveThatCannotTakeThePlaceLeavesNoTemporaryFile) {
    // A folder where the file would go: the rename fails, even for root.
    const std::string path = dir + "/piledrop.ini";
    std::filesystem::create_directory(path);
    { std::ofstream(path + "/kept") << "x"; }
    std::string reason;
    EXPECT_FALSE(saveOptions(path, PortOptions{}, reason));
    EXPECT_NE(reason.find(path), std::string::npos) << reason;
    EXPECT_EQ(slurp(path + "/kept"), "x");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "the temporary file is gone";
}

// The game's own safe writer saves it: a player who keeps the file
// elsewhere behind a link, readable only by them, keeps both.
TEST_F(OptionsFolder, ALinkedPrivateFileStaysLinkedAndPrivate) {
    const std::string kept = dir + "/dotfiles/piledrop.ini";
    const std::string path = dir + "/config/piledrop.ini";
    std::filesystem::create_directories(dir + "/dotfiles");
    std::filesystem::create_directories(dir + "/config");
    { std::ofstream(kept) << "[sound]\nvolume = 12\n"; }
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    std::filesystem::create_symlink("../dotfiles/piledrop.ini", path);
    PortOptions o;
    o.volume = 90;
    std::string reason;
    ASSERT_TRUE(saveOptions(path, o, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(slurp(kept), optionsText(o));
    EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(OptionsFolder, LoadingNeverFails) {
    Warnings w;
    EXPECT_EQ(loadOptions(dir + "/missing.ini", w), PortOptions{});
    EXPECT_TRUE(w.empty()) << "a missing file is no problem";

    EXPECT_EQ(loadOptions(dir, w), PortOptions{});
    EXPECT_EQ(w.size(), 1u) << "a folder in its place";

    const std::string binary = dir + "/binary.ini";
    {
        std::ofstream out(binary, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out.put(static_cast<char>(1 + (i * 7919) % 255));
    }
    Warnings w2;
    (void)loadOptions(binary, w2);
    EXPECT_FALSE(w2.empty());
}

}  // namespace
