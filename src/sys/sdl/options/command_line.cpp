// The window port's flags.
#include "sys/sdl/options/command_line.h"

#include <string_view>

#include "pc/playback_speeds.h"

namespace portoptions {

namespace {

// "--name=value" or "--name value".
struct Flag {
    std::string name;
    std::string value;
    // Tells "--volume=", which gives an empty value, from "--volume", whose value is the next
    // argument.
    bool hasValue = false;
};

// Cuts at the first "=", so "--record=a=b" gives the name "--record" and the value "a=b". An
// argument that doesn't start with "--" stays whole, "=" included: "-h=1" then matches no flag.
Flag split(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) return {argument, {}, false};
    return {argument.substr(0, equals), argument.substr(equals + 1), true};
}

// Must agree with the branches of applyCommandLine: a flag that reads its value there but is not
// listed here would get an empty one from "--name value", and "--name=value" would be bad usage.
bool takesValue(const std::string& name) {
    return name == "--window" || name == "--scale" || name == "--volume" || name == "--record" || name == "--replay" ||
           name == "--replay-speed";
}

}  // namespace

// Walks the arguments once, left to right, so a later flag overrides an earlier one. Bad usage
// returns at once, with the flags before it already applied to options; a bad value costs a
// warning and the walk goes on.
CommandLine applyCommandLine(const std::vector<std::string>& arguments, PortOptions& options, Warnings& warnings) {
    CommandLine line;
    bool speedGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        Flag flag = split(arguments[i]);
        if (takesValue(flag.name) && !flag.hasValue) {
            if (i + 1 >= arguments.size()) {
                warnings.push_back(shownValue(flag.name) + " needs a value; it is ignored");
                continue;
            }
            // The next argument is taken whatever it looks like: in "--volume --fullscreen" the
            // second word is the volume's value and never acts as a flag.
            flag.value = arguments[++i];
        } else if (flag.hasValue && !takesValue(flag.name)) {
            // Reached by "--fullscreen=yes", and by an unknown flag written with "=".
            line.action = Action::badUsage;
            line.badArgument = shownValue(arguments[i]);
            return line;
        }
        const std::string bad = "bad value \"" + shownValue(flag.value) + "\" for " + flag.name;
        if (flag.name == "--help" || flag.name == "-h") {
            line.action = Action::help;
        } else if (flag.name == "--version") {
            // Help wins over version in either order: --help sets the action outright, --version
            // just replaces play.
            if (line.action == Action::play) line.action = Action::version;
        } else if (flag.name == "--fullscreen" || flag.name == "--windowed") {
            options.fullscreen = flag.name == "--fullscreen";
            line.set.fullscreen = true;
        } else if (flag.name == "--window") {
            // The parsers write straight into options, so keeping the old setting after a bad
            // value depends on their leaving it alone when they fail. The override is marked on
            // success alone.
            if (parseWindowSize(flag.value, options.windowWidth, options.windowHeight)) {
                line.set.window = true;
            } else {
                warnings.push_back(bad + " (WIDTHxHEIGHT, at least 320x240); it is ignored");
            }
        } else if (flag.name == "--scale") {
            if (parseScaling(flag.value, options.scaling)) line.set.scale = true;
            else warnings.push_back(bad + " (fit or integer); it is ignored");
        } else if (flag.name == "--volume") {
            if (parseVolume(flag.value, options.volume)) line.set.volume = true;
            else warnings.push_back(bad + " (0 to 100); it is ignored");
        } else if (flag.name == "--record" || flag.name == "--replay") {
            (flag.name == "--record" ? line.record : line.replay) = flag.value;
        } else if (flag.name == "--replay-speed") {
            // Set even when the speed is bad, so a bad speed without --replay gets both warnings.
            speedGiven = true;
            if (!playbackspeed::parse(flag.value, line.replaySpeed))
                warnings.push_back(bad + " (1, 2, 4, 8, 16, 32, 64 or max); it is ignored");
        } else {
            line.action = Action::badUsage;
            line.badArgument = shownValue(arguments[i]);
            return line;
        }
    }
    // These checks wait for the end of the loop because the flags may come in any order. An empty
    // name, as from "--record=", counts as not given.
    if (!line.record.empty() && !line.replay.empty()) {
        warnings.push_back("--record is ignored: a replay watched is not recorded again");
        line.record.clear();
    }
    if (speedGiven && line.replay.empty()) warnings.push_back("--replay-speed is ignored: no replay is watched");
    return line;
}

// An empty optionsFile puts the usual path in the text instead.
std::string helpText(const std::string& optionsFile) {
    return "Usage: piledrop [OPTION]...\n"
           "Play PILEDROP v1.0, the falling-block puzzle game, in a window.\n"
           "\n"
           "  --fullscreen       start in full screen\n"
           "  --windowed         start in a window\n"
           "  --window WxH       open the window at this size (at least 320x240)\n"
           "  --scale fit        show the picture as large as fits, at 4:3 (the default)\n"
           "  --scale integer    show it only at whole multiples, with black borders\n"
           "  --volume N         sound level, 0 (silent) to 100 (the default)\n"
           "  --record FILE      keep this run in FILE, a replay (the last game played is\n"
           "                     always kept as \"last\" in the game's folder)\n"
           "  --replay FILE      watch the run kept in FILE: Space pauses, Right steps a\n"
           "                     retrace, 1 2 4 8 set the speed, Esc stops\n"
           "  --replay-speed N   start watching at N times its own speed (1, 2, 4, 8, or\n"
           "                     16, 32, 64 for machines), or max: as fast as it can\n"
           "  --help             show this help and leave\n"
           "  --version          show the version and leave\n"
           "\n"
           "These flags hold for one run. Lasting choices are kept in\n"
           "  " + (optionsFile.empty() ? std::string("~/.config/piledrop/piledrop.ini") : optionsFile) + "\n"
           "where the game also remembers the window's size and full-screen state.\n"
           "In the window: F11 or Alt+Enter toggles full screen, F12 saves a screenshot.\n"
           "README.TXT, installed with the game, is the player's guide.\n";
}

std::string versionText() { return "PILEDROP v1.0\n"; }

}  // namespace portoptions
