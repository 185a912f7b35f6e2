// The options in force for a run: the file, then the flags over it; and
// what goes back into the file at the end (only what the player changed of
// the window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sys/sdl/options/options_in_force.h"
#include "test_support.h"

namespace {

class OptionsInForce : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        if (const char* c = std::getenv("XDG_CONFIG_HOME")) kept_ = c;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        sdlbackend::options = {};
    }
    void TearDown() override {
        if (kept_.empty()) unsetenv("XDG_CONFIG_HOME");
        else setenv("XDG_CONFIG_HOME", kept_.c_str(), 1);
        TempDirTest::TearDown();
    }
    void writeFile(const std::string& text) {
        std::filesystem::create_directories(dir_ + "/piledrop");
        std::ofstream(dir_ + "/piledrop/piledrop.ini") << text;
    }
    static void read(std::vector<std::string> flags) {
        std::vector<char*> argv{const_cast<char*>("piledrop")};
        for (std::string& f : flags) argv.push_back(f.data());
        sdlbackend::readOptions(static_cast<int>(argv.size()), argv.data());
    }
    std::string kept_;
};

TEST_F(OptionsInForce, AWindowSizeOnTheCommandLineOpensAWindowForThatRun) {
    struct Case {
        std::vector<std::string> flags;
        bool fullscreen;
    };
    const Case cases[] = {
        {{}, true},                                     // the file's full screen
        {{"--window", "640x480"}, false},               // a size: a window
        {{"--window=800x600"}, false},
        {{"--window", "640x480", "--fullscreen"}, true},  // unless asked for full screen too
        {{"--fullscreen", "--window", "640x480"}, true},
        {{"--window", "bad"}, true},                    // a bad size is ignored, and so is its meaning
    };
    for (const Case& c : cases) {
        writeFile("[window]\nfullscreen = yes\n");
        read(c.flags);
        EXPECT_EQ(sdlbackend::options.fullscreen, c.fullscreen) << testing::PrintToString(c.flags);
    }
    EXPECT_EQ(sdlbackend::options.windowWidth, 0);
}

}  // namespace
