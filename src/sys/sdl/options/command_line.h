// The window port's command line: flags that override the options file for
// one run, and --help and --version. Pure: tests drive it without a display.
#pragma once
#include <string>
#include <vector>

#include "sys/sdl/options/port_options.h"

namespace portoptions {

enum class Action { play, help, version, badUsage };

// Which options the command line set (so they are not remembered).
struct Overrides {
    bool fullscreen = false, window = false, scale = false, volume = false;
};

struct CommandLine {
    Action action = Action::play;
    Overrides set;
    std::string badArgument;  // the argument no flag knows (badUsage), as it may be shown
    std::string record;       // --record FILE: the run kept there
    std::string replay;       // --replay FILE: that run watched instead of playing
    unsigned replaySpeed = 1;  // --replay-speed: the speed it starts at (playbackspeed's)
};

// Applies the flags to options (read from the file before). A bad value
// adds one warning and leaves the option as it was.
CommandLine applyCommandLine(const std::vector<std::string>& arguments, PortOptions& options, Warnings& warnings);

std::string helpText(const std::string& optionsFile);
std::string versionText();

}  // namespace portoptions
