// The port's options: the INI file with good, bad and damaged values, the
// flags over the file, and the atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/playback_speeds.h"
#include "sys/sdl/options/command_line.h"
#include "sys/sdl/options/options_edit.h"
#include "sys/sdl/options/port_options.h"

namespace {

using namespace portoptions;

// Pins down how options text becomes a PortOptions, how flags are laid over it and how the result
// goes back to disk. The parsing and flag tests work on strings in memory: options or a command
// line come back as the result, while complaints collect in a Warnings list whose length is
// checked as strictly as the values. The disk tests run in a scratch folder of their own, set up
// per test, and compare files byte for byte, so a changed line end or a lost comment fails.
// Defaults are the common yardstick: refused input must leave an object equal to the one before.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each disk test a fresh, uniquely named folder, so tests run side by side cannot meet in
// the same file. Tests may change modes, links and folders below dir freely, since TearDown
// removes the whole tree.
class OptionsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-options-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string it is given, so it needs a writable
        // buffer, and only after the call does pattern hold the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // A test may have taken write permission from the folder. Without giving it back first, an
        // ordinary user could not delete the entries inside and the tree would stay behind.
        // TearDown also runs after a skip or a failed assertion.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

// Comparing with PortOptions{} alone would still pass if a default changed, so the values are also
// spelled out one by one. A windowWidth of 0 stands for no size chosen.
TEST(PortOptions, NoFileAndEmptyTextGiveTheGameAsDesigned) {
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
    // Upper-case YES counts as yes, and a negative coordinate is a valid position: "-20,40" gives
    // windowX -20 and windowY 40. That a position was given at all is told by placed, not by the
    // coordinates.
    const PortOptions o = parseOptionsText(
        "; a comment\n[window]\nfullscreen = YES\nsize = 1280x960\nposition = -20,40\nscale = integer\n"
        "[sound]\nvolume = 35\n[play]\npause_on_focus_loss = off\ncontrollers = false\n",
        w);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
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

    // The round trip uses a list of its own: a warning here would mean that optionsText writes
    // something parseOptionsText does not accept.
    Warnings again;
    EXPECT_EQ(parseOptionsText(optionsText(o), again), o);
    EXPECT_TRUE(again.empty());
}

TEST(PortOptions, EachBadValueWarnsOnceAndKeepsItsDefault) {
    struct Case {
        const char* line;
        const char* named;
    };
    // The values sit just outside what is allowed or are only partly right: 101 is one past the
    // top volume of 100, "1280" lacks its height, and "5O" ends in a letter, so it must be refused
    // whole and not read as 5.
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
        // The whole object is compared, so a value taken by half, such as the width 1280 from
        // "size = 1280", fails as well. The count is asserted before w[0] is read, because
        // indexing an empty list is undefined.
        EXPECT_EQ(parseOptionsText(c.line, w), PortOptions{});
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(c.named), std::string::npos) << w[0];
    }
}

TEST(PortOptions, ADamagedTextKeepsWhatItCanRead) {
    Warnings w;
    // The NUL bytes are added as a counted string, since a literal converted to std::string would
    // end at the first one. The good volume comes before all damage and must survive; the good
    // fullscreen line comes after the NUL bytes and must not be seen.
    const std::string damaged = std::string("[sound]\nvolume = 40\n\x01\x02garbage without equals\n[window\n") +
                                "\x1b[31mscale = integer\n" + std::string(3, '\0') + "fullscreen = yes\n";
    const PortOptions o = parseOptionsText(damaged, w);
    EXPECT_EQ(o.volume, 40);
    EXPECT_FALSE(o.fullscreen) << "nothing after the NUL byte is read";
    ASSERT_FALSE(w.empty());
    for (const std::string& line : w) {
        // Bytes of 128 and above fail too, whichever way the platform treats char: as signed they
        // are negative and below 32, as unsigned they are not below 127.
        for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "a warning carries no control bytes: " << line;
    }
}

// The parser cuts a long line into pieces and would take the end of one for
// a line of its own; a text past what a file may hold would be cut in the
// middle of a value. Either is ignored whole, with a warning.
TEST(PortOptions, TooLongALineOrTextIsIgnoredWhole) {
    struct Case {
        const char* what;
        std::string text;
        std::string warned;
    };
    // Each text holds a fullscreen setting that would turn true if the limit were not kept. The
    // first hides it at the end of a comment, where a piece cut off there would read as a setting
    // under [window]. The last has only short lines, so its 70,000 leading newlines can be refused
    // for total size alone.
    const Case cases[] = {
        {"a comment line that ends like a setting", "[window]\n; " + std::string(300, 'x') + " fullscreen=yes\n",
         "line 2 is longer than"},
        {"a setting line", "[window]\nfullscreen = yes" + std::string(300, ' ') + "\n", "line 2 is longer than"},
        {"a text past 64 KiB", std::string(70'000, '\n') + "[window]\nfullscreen = yes\n", "longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Warnings w;
        EXPECT_FALSE(parseOptionsText(c.text, w).fullscreen);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NE(w[0].find(c.warned), std::string::npos) << w[0];
    }
    // The lines around a long one keep their meaning and their numbers.
    Warnings w;
    const PortOptions o =
        parseOptionsText("[sound]\r\n#" + std::string(200, '-') + "\r\nvolume = 7\r\nnot a setting\r\n", w);
    EXPECT_EQ(o.volume, 7);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NE(w[1].find("line 4"), std::string::npos) << w[1];
}

// Only the values given change; every other byte stays as the player wrote
// it, and the text read again gives the new values.
TEST(PortOptions, ChangedValuesGoIntoTheTextAsItIs) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<OptionValue> values;
        std::string expected;
    };
    const OptionValue size{"window", "size", "800x600"};
    const OptionValue full{"window", "fullscreen", "yes"};
    // An option already present is replaced on its last line, as that is the one in force. A
    // missing one goes after the last setting of its section, continuation lines included but
    // before a blank line, or right under the header if there is none. Several new values keep the
    // order of the list, so {size, full} puts size first. A missing section is added at the end
    // after a blank line.
    const Case cases[] = {
        {"spacing and comment kept", "[window]\nsize=640x480   ; mine\n", {size}, "[window]\nsize=800x600   ; mine\n"},
        {"the line in force is the last", "[window]\nsize = 1x1\nsize = 2x2\n", {size},
         "[window]\nsize = 1x1\nsize = 800x600\n"},
        {"a bad value of another option, unknown keys, comments",
         "; mine\n[window]\nscale = huge\ncolour = red ; mine too\n\n[sound]\nvolume = 5\n", {size, full},
         "; mine\n[window]\nscale = huge\ncolour = red ; mine too\nsize = 800x600\nfullscreen = yes\n\n[sound]\nvolume = 5\n"},
        {"the section given twice", "[window]\nscale = fit\n[sound]\nvolume = 5\n[window]\nfullscreen = no\n", {size},
         "[window]\nscale = fit\n[sound]\nvolume = 5\n[window]\nfullscreen = no\nsize = 800x600\n"},
        {"a commented-out option is no option", "[window]\n; size = 1x1\n", {size},
         "[window]\nsize = 800x600\n; size = 1x1\n"},
        {"an indented line continues the one before", "[window]\nscale = fit\n  still scale\n", {size},
         "[window]\nscale = fit\n  still scale\nsize = 800x600\n"},
        {"no such section", "; only a comment", {size, full}, "; only a comment\n\n[window]\nsize = 800x600\nfullscreen = yes\n"},
        {"an empty file", "", {size}, "[window]\nsize = 800x600\n"},
        {"line ends of the file's own", "[window]\r\nfullscreen = no\r\n", {full, size},
         "[window]\r\nfullscreen = yes\r\nsize = 800x600\r\n"},
        {"a byte order mark", "\xEF\xBB\xBF[window]\nsize = 1x1\n", {size}, "\xEF\xBB\xBF[window]\nsize = 800x600\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = withValues(c.text, c.values);
        EXPECT_EQ(text, c.expected);
        // These warnings are collected but not checked, because some cases carry a bad value such
        // as "scale = huge" on purpose and it must stay in the text.
        Warnings w;
        const PortOptions o = parseOptionsText(text, w);
        EXPECT_EQ(o.windowWidth, 800);
        EXPECT_EQ(o.windowHeight, 600);
    }
}

TEST(PortOptions, FlagsOverrideTheFileForOneRun) {
    Warnings w;
    PortOptions o = parseOptionsText("[window]\nscale = integer\n[sound]\nvolume = 20\n", w);
    // Both spellings are mixed here: a value as the next argument and a value after an equals
    // sign. The file sets scale and volume to something else first, so a flag that was ignored
    // would show.
    const CommandLine line =
        applyCommandLine({"--fullscreen", "--window", "800x600", "--scale=fit", "--volume", "70"}, o, w);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(line.action, Action::play);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.scaling, Scaling::fit);
    EXPECT_EQ(o.volume, 70);
    // The set members record that a flag was given, apart from its value: "--scale=fit" counts
    // although fit is also the default.
    EXPECT_TRUE(line.set.fullscreen && line.set.window && line.set.scale && line.set.volume);
}

TEST(PortOptions, ABadFlagValueWarnsAndLeavesTheOptionAsItWas) {
    Warnings w;
    PortOptions o;
    // 20 differs from the default of 100, so the check below can tell an option left alone from
    // one reset. A bad flag value does not stop the run either: the action stays play.
    o.volume = 20;
    const CommandLine line = applyCommandLine({"--volume", "loud", "--scale", "huge", "--window=1x1"}, o, w);
    EXPECT_EQ(line.action, Action::play);
    EXPECT_EQ(w.size(), 3u);
    EXPECT_EQ(o.volume, 20);
    EXPECT_EQ(o.scaling, Scaling::fit);
    EXPECT_EQ(o.windowWidth, 0);

    Warnings w2;
    // The flag is the last argument, so there is no next one to take as its value.
    applyCommandLine({"--volume"}, o, w2);
    EXPECT_EQ(w2.size(), 1u) << "a flag without its value";
}

// What comes from the command line reaches the terminal as what comes from
// the file does: without control bytes.
TEST(PortOptions, FlagsAreShownWithoutControlBytes) {
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    PortOptions o;
    Warnings w;
    // These arguments give three warnings: a bad volume, a bad window size and a scale with its
    // value missing. The unknown flag in the next call uses the same list but adds nothing, as it
    // is reported through badArgument.
    applyCommandLine({"--volume", escape, "--window=" + escape, "--scale"}, o, w);
    const CommandLine unknown = applyCommandLine({"--" + escape}, o, w);
    EXPECT_EQ(unknown.action, Action::badUsage);
    // Each control byte becomes one question mark and printable characters stay. The bell and the
    // escape after it stand side by side, hence the two marks after "owned".
    EXPECT_EQ(unknown.badArgument, "--?]0;owned??[2J");
    ASSERT_EQ(w.size(), 3u);
    for (const std::string& line : w) {
        for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "a warning carries no control bytes: " << line;
    }
}

TEST(PortOptions, ARunIsRecordedOrAReplayWatched) {
    PortOptions o;
    Warnings w;
    const CommandLine record = applyCommandLine({"--record", "game.pdr", "--fullscreen"}, o, w);
    EXPECT_EQ(record.action, Action::play);
    EXPECT_EQ(record.record, "game.pdr");
    EXPECT_TRUE(record.replay.empty());
    EXPECT_EQ(applyCommandLine({"--replay=last"}, o, w).replay, "last");
    EXPECT_TRUE(w.empty());
    // A replay watched is not recorded again.
    const CommandLine both = applyCommandLine({"--record", "a.pdr", "--replay", "b.pdr"}, o, w);
    // When both flags are given the replay wins and the record name is emptied. The list was still
    // empty before this call, so the one warning comes from the conflict.
    EXPECT_EQ(both.replay, "b.pdr");
    EXPECT_TRUE(both.record.empty());
    EXPECT_EQ(w.size(), 1u);
}

TEST(PortOptions, AReplayIsWatchedFromTheSpeedGiven) {
    struct Case {
        std::vector<std::string> args;
        unsigned speed;
        std::size_t warnings;
    };
    // Without a usable speed the result is 1. The value must match whole, so "8x" is refused, and
    // so is "MAX", though option values in the file may be upper-case. Flags come in either order:
    // the speed ahead of --replay gives no warning, so a speed without a replay can be told only
    // once all arguments are read.
    const Case cases[] = {
        {{"--replay", "a.pdr"}, 1, 0},
        {{"--replay", "a.pdr", "--replay-speed", "8"}, 8, 0},
        {{"--replay-speed=64", "--replay", "a.pdr"}, 64, 0},
        {{"--replay", "a.pdr", "--replay-speed", "max"}, playbackspeed::unlimited, 0},
        {{"--replay", "a.pdr", "--replay-speed", "3"}, 1, 1},
        {{"--replay", "a.pdr", "--replay-speed", "0"}, 1, 1},
        {{"--replay", "a.pdr", "--replay-speed", "8x"}, 1, 1},
        {{"--replay", "a.pdr", "--replay-speed", "MAX"}, 1, 1},
        {{"--replay-speed", "4"}, 4, 1},  // no replay watched: said, and of no use
    };
    for (const Case& c : cases) {
        PortOptions o;
        Warnings w;
        const CommandLine line = applyCommandLine(c.args, o, w);
        EXPECT_EQ(line.action, Action::play) << c.args.back();
        EXPECT_EQ(line.replaySpeed, c.speed) << c.args.back();
        EXPECT_EQ(w.size(), c.warnings) << c.args.back();
    }
}

TEST(PortOptions, HelpVersionAndUnknownFlags) {
    struct Case {
        std::vector<std::string> args;
        Action action;
    };
    // Help wins over version even when it comes second. A flag that takes no value refuses one,
    // and a bare word that belongs to no flag is bad usage instead of being taken as a file name.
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
    // The path is only text to be shown in the help; nothing is opened. The flags are searched
    // together with their value names, so a changed placeholder fails too.
    const std::string file = ::testing::TempDir() + "piledrop/piledrop.ini";
    const std::string help = helpText(file);
    for (const std::string& flag : {std::string("--fullscreen"), std::string("--window WxH"),
                                    std::string("--scale fit"), std::string("--scale integer"),
                                    std::string("--volume N"), std::string("--record FILE"),
                                    std::string("--replay FILE"), std::string("--replay-speed N"), std::string("--help"), std::string("--version"), file}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(versionText(), "PILEDROP v1.0\n");
}

TEST(PortOptions, PathFollowsTheConfigFolderOfTheDesktop) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because the pointer from getenv may no longer be valid once setenv
    // changes the same variable.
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

    // XDG_CONFIG_HOME needs no else branch, since the last step above left it unset. HOME was
    // still set to the made-up folder, so it must be either restored or removed. The checks above
    // do not end the test early, so this always runs.
    if (savedConfig) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(OptionsFolder, SaveMakesTheFoldersAndLoadReadsItBack) {
    const std::string path = dir + "/config/piledrop/piledrop.ini";
    PortOptions o;
    o.windowWidth = 960;
    o.windowHeight = 720;
    // Zero is a legal volume and must come back as 0, not be mistaken for an option that was not
    // set.
    o.volume = 0;
    std::string reason;
    ASSERT_TRUE(saveOptions(path, o, reason)) << reason;
    Warnings w;
    EXPECT_EQ(loadOptions(path, w), o);
    EXPECT_TRUE(w.empty());
    // Nothing left beside it.
    int entries = 0;
    // The iterator leaves out only "." and "..", so a hidden temporary file would be counted and
    // make the total 2.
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
    // Mode 0500 lets the owner list and enter the folder but create nothing in it. The old file
    // itself can still be written, so a save that overwrote it in place would succeed here and
    // fail the test.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    // The superuser is not held back by the mode, so the save would succeed and the test would
    // prove nothing.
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
    // A plain file cannot be renamed over a folder. The file put inside shows afterwards that the
    // save did not clear the folder to make room.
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
    // The mode is set explicitly because a newly created file gets its mode from the umask, which
    // differs between machines.
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    // A relative link is resolved from the folder that holds it, here config, not from the working
    // folder. Saving must follow it: replacing the link with a plain file would leave the old text
    // in dotfiles.
    std::filesystem::create_symlink("../dotfiles/piledrop.ini", path);
    PortOptions o;
    o.volume = 90;
    std::string reason;
    ASSERT_TRUE(saveOptions(path, o, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(slurp(kept), optionsText(o));
    EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The game remembers the window's size and state in the player's own file
// without rewriting it.
TEST_F(OptionsFolder, SavingChangesOnlyWhatTheGameChanged) {
    const std::string path = dir + "/piledrop.ini";
    const std::string written =
        "# my settings\n[window]\nsize = 640x480 ; small\nscale = stretch\n[sound]\nvolume=30\n[extra]\nmine = 1\n";
    { std::ofstream(path, std::ios::binary) << written; }
    Warnings w;
    // asRead keeps the default scaling, because "stretch" is refused. Since saving compares asRead
    // with changed, and not changed with the text, that difference is no change and the player's
    // line stays.
    const PortOptions asRead = loadOptions(path, w);
    EXPECT_EQ(w.size(), 2u) << "a bad value and an unknown section, kept";
    PortOptions changed = asRead;
    std::string reason;
    ASSERT_TRUE(saveChangedOptions(path, asRead, changed, reason)) << reason;
    EXPECT_EQ(slurp(path), written) << "nothing changed: nothing written";
    changed.fullscreen = true;
    changed.windowWidth = 1024;
    changed.windowHeight = 768;
    // Width and height are two members but one value in the file, so the size line is replaced
    // where it stands with its comment. fullscreen had no line and is added after scale, the last
    // setting of [window].
    ASSERT_TRUE(saveChangedOptions(path, asRead, changed, reason)) << reason;
    EXPECT_EQ(slurp(path), "# my settings\n[window]\nsize = 1024x768 ; small\nscale = stretch\nfullscreen = yes\n"
                           "[sound]\nvolume=30\n[extra]\nmine = 1\n");
    // No file yet: the whole file, as the game writes it.
    std::filesystem::remove(path);
    ASSERT_TRUE(saveChangedOptions(path, asRead, changed, reason)) << reason;
    EXPECT_EQ(slurp(path), optionsText(changed));
}

// A file the game could not read, or may not write, is reported and kept.
TEST_F(OptionsFolder, AFileThatCannotBeReadOrWrittenIsKept) {
    const std::string path = dir + "/piledrop.ini";
    PortOptions changed;
    changed.fullscreen = true;
    // 0000 stops reading and 0444 only writing. The folder stays writable, so putting a new file
    // in its place would work; the refusal must come from the file's own mode. The trace prints
    // the mode in decimal, 0444 as 292.
    for (const unsigned mode : {0000u, 0444u}) {
        SCOPED_TRACE(mode);
        { std::ofstream(path) << "[window]\nfullscreen = no\n"; }
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        std::string reason;
        EXPECT_FALSE(saveChangedOptions(path, PortOptions{}, changed, reason));
        EXPECT_NE(reason.find(path), std::string::npos) << reason;
        EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(path).permissions()), mode);
        // The mode is opened up again only after it was checked, since slurp could not read the
        // file with 0000.
        chmod(path.c_str(), 0644);
        EXPECT_EQ(slurp(path), "[window]\nfullscreen = no\n");
        std::filesystem::remove(path);
    }
    // Opening a FIFO in the ordinary way waits for the other end, so a save that did not look at
    // the kind of file first could hang here instead of failing.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    std::string reason;
    EXPECT_FALSE(saveChangedOptions(path, PortOptions{}, changed, reason));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

// What a save cut short left (the options file's temporary files, beside it
// and where its link leads) is cleared away at the next start and save.
TEST_F(OptionsFolder, WhatAKilledSaveLeftIsClearedAway) {
    const std::string config = dir + "/config", kept = dir + "/dotfiles";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(kept);
    { std::ofstream(kept + "/piledrop.ini") << "[sound]\nvolume = 12\n"; }
    std::filesystem::create_symlink(kept + "/piledrop.ini", config + "/piledrop.ini");
    // The leftovers are named with a dot, the file's name and six more characters, one beside the
    // link and one beside its target. They are planted again before the save because loading has
    // already removed the first pair.
    const auto plant = [&] {
        for (const std::string& left : {config + "/.piledrop.ini.a1B2c3", kept + "/.piledrop.ini.Zz9Yy8"}) {
            std::ofstream(left) << "half a save";
        }
    };
    // Counts names that start with a dot in both folders; the comparison adds 1 or 0. The options
    // file and its link have no leading dot and do not count.
    const auto leftovers = [&] {
        int n = 0;
        for (const std::string& folder : {config, kept}) {
            for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().filename().string()[0] == '.';
        }
        return n;
    };
    plant();
    Warnings w;
    // The volume of 12 is read through the link, which also shows that the clearing spared the
    // real file.
    EXPECT_EQ(loadOptions(config + "/piledrop.ini", w).volume, 12);
    EXPECT_EQ(leftovers(), 0);
    plant();
    PortOptions o;
    std::string reason;
    ASSERT_TRUE(saveOptions(config + "/piledrop.ini", o, reason)) << reason;
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(OptionsFolder, LoadingNeverFails) {
    Warnings w;
    EXPECT_EQ(loadOptions(dir + "/missing.ini", w), PortOptions{});
    EXPECT_TRUE(w.empty()) << "a missing file is no problem";

    EXPECT_EQ(loadOptions(dir, w), PortOptions{});
    // The same list was still empty after the missing file, so this one warning belongs to the
    // folder.
    EXPECT_EQ(w.size(), 1u) << "a folder in its place";

    const std::string binary = dir + "/binary.ini";
    {
        std::ofstream out(binary, std::ios::binary);
        // The formula gives values from 1 to 255 and so no NUL byte, which would end the reading
        // early: i = 0 gives 1 and i = 1 gives 15. With 100,000 bytes the file is also past the
        // 65536 limit, so at least one warning is due whatever the bytes look like.
        for (int i = 0; i < 100000; ++i) out.put(static_cast<char>(1 + (i * 7919) % 255));
    }
    Warnings w2;
    (void)loadOptions(binary, w2);
    EXPECT_FALSE(w2.empty());
}

}  // namespace
