// Changing values in the player's options text and nothing else: the
// player's comments, spacing, unknown keys, values the game thinks bad and
// the order of it all stay as they were written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sys/sdl/options/port_options.h"

namespace portoptions {

struct OptionValue {
    std::string section;
    std::string name;
    std::string value;  // as the file writes it
    bool operator==(const OptionValue&) const = default;
};

// The values of to that differ from from, as the file writes them.
std::vector<OptionValue> changedValues(const PortOptions& from, const PortOptions& to);

// The text with each value set: on the line that gives the option (the last
// one, which is the one in force), with that line's spacing and comment
// kept; an option the text does not give is added at the end of its
// section, and a section it does not have at the end of the text. Lines are
// read as the INI parser reads them.
std::string withValues(std::string_view text, const std::vector<OptionValue>& values);

}  // namespace portoptions
