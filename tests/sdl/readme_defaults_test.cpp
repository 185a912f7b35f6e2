// The README's table of the window's options says what the game does with
// no options file: every option the file can hold has a row, with the value
// the game writes when nothing was chosen ("none" for one it leaves out). A
// default changed on one side only would tell players the game is as it
// always was while it is not.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "sys/sdl/options/port_options.h"

namespace {

using namespace portoptions;
using Values = std::map<std::string, std::string>;  // "[section] key" -> value

// The "key = value" lines of an options file's text, by section.
Values written(const PortOptions& options) {
    Values values;
    std::istringstream in(optionsText(options));
    std::string section;
    const std::regex sectionLine(R"(^\[(.+)\]$)"), valueLine(R"(^([a-z_]+) = (.*)$)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, sectionLine)) section = m[1];
        else if (std::regex_match(line, m, valueLine)) values["[" + section + "] " + m[1].str()] = m[2];
    }
    return values;
}

// The rows "| `[section] key` | `value` | ..." (or "| none |") of README.md.
Values readmeTable() {
    std::ifstream in(PILEDROP_SOURCE_DIR "/README.md");
    Values values;
    const std::regex row(R"(^\| `(\[[a-z]+\] [a-z_]+)` \| (?:`([^`]*)`|(none)) \|.*)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, row)) values[m[1]] = m[2].matched ? m[2].str() : m[3].str();
    }
    return values;
}

}  // namespace

TEST(ReadmeOptions, TheTableOfDefaultsIsWhatTheGameWritesWithNoFile) {
    const Values readme = readmeTable();
    ASSERT_FALSE(readme.empty()) << "README.md has no table of the window's options and their defaults";

    const Values defaults = written(PortOptions{});
    // Every option the file can hold: the defaults, and the size and place
    // that only a window the player changed has.
    PortOptions everything;
    everything.windowWidth = 640;
    everything.windowHeight = 480;
    everything.placed = true;
    for (const auto& [option, ignored] : written(everything)) {
        const auto row = readme.find(option);
        ASSERT_NE(row, readme.end()) << "README.md's table has no row for " << option;
        const auto value = defaults.find(option);
        EXPECT_EQ(row->second, value == defaults.end() ? "none" : value->second) << option;
    }
    EXPECT_EQ(readme.size(), written(everything).size()) << "README.md's table names an option the file does not hold";
}
