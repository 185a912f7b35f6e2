// The player's folders as the desktop names them, and folders made on the
// way to a file.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "host/paths.h"
#include "host/user_folders.h"
#include "sim_runner.h"

namespace fs = std::filesystem;

#ifndef _WIN32
// The desktop's variables and its user-dirs.dirs; Windows gives its folders
// by the known-folder API instead (windows/host_windows_test).
namespace {

// An environment variable set (or unset) for the while, as it was after.
class ScopedVariable {
public:
    // The old value is copied into a string before the change, because setenv and unsetenv may
    // invalidate the pointer getenv returned. No value means unset, which differs from an empty
    // string.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* was = std::getenv(name)) before_ = was;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (before_) ::setenv(name_, before_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Stays empty when the variable was not set, so the destructor unsets it again instead of
    // leaving it empty.
    std::optional<std::string> before_;
};

}  // namespace

TEST(UserFolders, FollowTheDesktopsVariables) {
    using Value = std::optional<std::string>;
    struct Case {
        Value home, config, data;
        const char* configFolder;
        const char* dataFolder;
    };
    // A relative or empty XDG value counts as not set and falls back to the folder under HOME.
    // Without an absolute HOME there is no fallback and the answer is empty, yet an absolute XDG
    // value still works alone, as the last case shows.
    const Case cases[] = {
        {"/players/ada", std::nullopt, std::nullopt, "/players/ada/.config", "/players/ada/.local/share"},
        {"/players/ada", "/cfg", "/share", "/cfg", "/share"},
        {"/players/ada", "relative/cfg", "", "/players/ada/.config", "/players/ada/.local/share"},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"not/absolute", std::nullopt, std::nullopt, "", ""},
        {std::nullopt, "/cfg", std::nullopt, "/cfg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.value_or("(no HOME)") + " " + c.config.value_or("-") + " " + c.data.value_or("-"));
        // All three are set or unset for every case, so nothing from the real environment leaks
        // in; they are restored at the end of each pass.
        const ScopedVariable home("HOME", c.home), config("XDG_CONFIG_HOME", c.config), data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(host::configFolder(), c.configFolder);
        EXPECT_EQ(host::dataFolder(), c.dataFolder);
    }
}

#endif

TEST(UserFolders, PicturesFolderOfAUserDirsText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A trailing slash is dropped and escaped quotes are unescaped. $HOME counts only as a whole
    // name: $HOMEWORK/x must not be taken as the home folder followed by WORK/x.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/players/ada/Pictures"},
        {"# a comment\n  XDG_PICTURES_DIR=\"/srv/shots/\"\n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/players/ada/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},            // the home folder: none
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},     // neither $HOME nor absolute
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},      // no shell ever sees it
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},        // not quoted
        {"", ""},
    };
    // Text and home folder are both passed in, so this needs no environment or files and runs on
    // Windows too.
    for (const Case& c : cases) EXPECT_EQ(host::picturesFolderOf(c.text, "/players/ada"), c.expected) << c.text;
}

#ifndef _WIN32
// user-dirs.dirs is the desktop's file: a pipe or a device in its place
// neither hangs nor is read without end; it gives no pictures folder.
TEST(UserFolders, PicturesFolderIsReadFromARegularUserDirsOnly) {
    const ScratchDir scratch;
    const std::string config = scratch.path() + "/config";
    fs::create_directories(config);
    fs::create_directory(scratch.path() + "/shots");
    // Both variables point into the scratch folder, so the settings of whoever runs the test are
    // neither read nor needed.
    const ScopedVariable home("HOME", scratch.path()), variable("XDG_CONFIG_HOME", config);
    const std::string userDirs = config + "/user-dirs.dirs";
    writeFile(userDirs, "XDG_PICTURES_DIR=\"$HOME/shots\"\n");
    EXPECT_EQ(host::picturesFolder(), scratch.path() + "/shots");
    writeFile(userDirs, "XDG_PICTURES_DIR=\"$HOME/gone\"\n");
    EXPECT_EQ(host::picturesFolder(), "") << "a folder that is not there";
    // The valid line comes first, so a reader that took only the start of the file would still
    // find the shots folder; the empty answer shows that the whole file is turned down.
    writeFile(userDirs, "XDG_PICTURES_DIR=\"$HOME/shots\"\n" + std::string(70'000, '#'));
    EXPECT_EQ(host::picturesFolder(), "") << "too large to be the desktop's";
    // mkfifo fails if the name is taken, so the regular file has to go first.
    fs::remove(userDirs);
    ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0);
    EXPECT_EQ(host::picturesFolder(), "");
    fs::remove(userDirs);
    fs::create_symlink("/dev/zero", userDirs);
    EXPECT_EQ(host::picturesFolder(), "");
}
#endif

TEST(Paths, MissingFoldersAreMadeForThePlayerOnly) {
    const ScratchDir scratch;
    const std::string deep = scratch.path() + "/a/b/c";
    std::string reason;
    ASSERT_TRUE(host::makeFolders(deep, reason)) << reason;
    EXPECT_TRUE(host::isFolder(deep));
#ifndef _WIN32
    // Checks the topmost of the three new folders, so the owner-only mode (0700) must reach the
    // folders made on the way, not just the last one.
    EXPECT_EQ(fs::status(scratch.path() + "/a").permissions(), fs::perms::owner_all);
#endif
    EXPECT_TRUE(host::makeFolders(deep, reason)) << "folders already there are fine";
    writeFile(scratch.path() + "/file", "x");
    // A regular file stands where a parent folder is needed, so the call must fail, with a reason
    // that names the path.
    EXPECT_FALSE(host::makeFolders(scratch.path() + "/file/below", reason));
    EXPECT_NE(reason.find("/file"), std::string::npos) << reason;
}
