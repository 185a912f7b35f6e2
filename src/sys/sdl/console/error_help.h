// What the platform adds after a numbered error: the folders the game looked
// in for the file named, and where the player's guide is.
#pragma once
#include <string>

namespace sdlbackend {

std::string errorHelp(unsigned code);

}  // namespace sdlbackend
