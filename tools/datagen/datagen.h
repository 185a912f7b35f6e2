// All the game's data files, drawn in memory and written to a folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

struct DataFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct GameData {
    Picture title, playField, glyphs;
    std::vector<uint8_t> font;
    std::string readme;
};

GameData drawGameData();

// The five files; a picture that does not fit its size gets no bytes and an
// explanation in `problem`.
std::vector<DataFile> codeGameData(const GameData& data, std::string& problem);

// Writes the files into `folder`; false with `problem` set on failure.
bool writeDataFiles(const std::vector<DataFile>& files, const std::string& folder, std::string& problem);
