// The player's own controller mappings file is read as an outside file: a
// file that gives SDL no mapping says so, and what is no file (a pipe, a
// device) is neither waited for nor read.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "sys/sdl/input/controllers.h"

TEST(MappingsFile, WhatIsWrongWithItIsSaid) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::string folder = (std::filesystem::temp_directory_path() / "piledrop-mappings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/gamecontrollerdb.txt";
    struct Case {
        const char* kind;
        std::function<void()> make;
        const char* said;  // "" for nothing
    };
    const Case cases[] = {
        {"a mapping for this system",
         [&] {
             std::ofstream(path) << "# mine\n03000000de2800000000000000000000,Pad,a:b0,b:b1,platform:Linux,\n";
         },
         ""},
        {"no mapping line", [&] { std::ofstream(path) << "# mine\nnot a mapping at all\n"; }, "has no mapping line"},
        {"only another system's",
         [&] { std::ofstream(path) << "03000000de2800000000000000000000,Pad,a:b0,b:b1,platform:Windows,\n"; },
         "has no mapping line"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is no file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "is no file"},
        {"none", [] {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.make();
        ::testing::internal::CaptureStderr();
        sdlbackend::addMappingsFile(path);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(path + " " + c.said), std::string::npos) << said;
        }
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    SDL_Quit();
}
