// The window port's own options, kept apart from the game's PILEDROP.CFG in
// "piledrop.ini" in the player's config folder: full screen, the window's
// size and place, the scaling, the sound level, the pause on focus loss and
// the controllers. With no file every option has the value that gives the
// game exactly as designed. Reading and writing need no display.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace portoptions {

enum class Scaling { fit, integer };

struct PortOptions {
    bool fullscreen = false;
    // 0 x 0: the largest whole multiple of 320 x 240 that fits the desktop.
    int windowWidth = 0, windowHeight = 0;
    bool placed = false;  // the window's position below was remembered
    int windowX = 0, windowY = 0;
    Scaling scaling = Scaling::fit;
    int volume = 100;  // percent of the speaker's full level
    bool pauseOnFocusLoss = true;
    bool controllers = true;

    bool operator==(const PortOptions&) const = default;
};

// Limits of the values; anything outside is a bad value.
constexpr int minWindowWidth = 320, minWindowHeight = 240;
constexpr int maxWindowSide = 16384;
constexpr int maxVolume = 100;
constexpr int farthestPosition = 65535;

// Problems found, one line each, for the terminal ("piledrop: ..." is added
// by whoever prints them).
using Warnings = std::vector<std::string>;

// A value as it may be shown on a terminal: printable characters only
// (others as "?", so that no text can send control sequences to it), and
// at most 40 of them.
std::string shownValue(std::string_view value);

// The options of an INI text. A bad value keeps its default and adds one
// warning; a line that is no INI, an unknown section or key adds one too. A
// line longer than the parser takes whole, or a text longer than a file may
// be, is ignored whole, with a warning.
PortOptions parseOptionsText(std::string_view text, Warnings& warnings);
// The INI text of a set of options (what saveOptions writes).
std::string optionsText(const PortOptions& options);

// Single values, shared with the command line. False: not a valid value.
bool parseBool(std::string_view text, bool& value);
bool parseWindowSize(std::string_view text, int& width, int& height);  // "WxH"
bool parsePosition(std::string_view text, int& x, int& y);              // "X,Y"
bool parseScaling(std::string_view text, Scaling& scaling);             // fit | integer
bool parseVolume(std::string_view text, int& volume);                   // 0-100

// The player's config folder (host/user_folders.h) + "/piledrop/piledrop.ini"
// ("" without one).
std::string optionsPath();

// The file's options; a missing file gives the defaults silently, an
// unreadable or damaged one the defaults (or what could be read) and a
// warning. Never fails.
PortOptions loadOptions(const std::string& path, Warnings& warnings);
// Saved by the host's safe writer (host/safe_writer.h): the old file
// survives any failure, keeps its mode, and a link to it stays a link; the
// folders are made as needed. False, with a reason, when it could not be
// written.
bool saveOptions(const std::string& path, const PortOptions& options, std::string& reason);
// The values of changed that differ from asRead (what the game itself
// changed) put into the file as it is now, and nothing else: the player's
// comments, unknown keys and formatting stay (options_edit.h). A missing
// file is written whole, as saveOptions writes it. A file that cannot be
// read (or is too large, or no file) is never replaced, nor one that may not
// be written (the safe writer's rules): false, with the reason.
bool saveChangedOptions(const std::string& path, const PortOptions& asRead, const PortOptions& changed,
                        std::string& reason);

}  // namespace portoptions
