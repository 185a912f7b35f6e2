// PNG views of the data files for people to look at: the pictures doubled,
// the 8 x 8 font and the glyph sheet enlarged on a grid, as the game shows
// them (colour 0 dark blue, font rows in their colours).
#pragma once
#include <string>

#include "datagen.h"

bool writePreviews(const GameData& data, const std::string& folder, std::string& problem);
