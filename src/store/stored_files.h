// The files the game keeps in its folder.
#pragma once
#include <array>
#include <string_view>

constexpr const char* settingsFileName = "PILEDROP.CFG";
constexpr const char* namesFileName = "PILEDROP.HI1";
constexpr const char* scoresFileName = "PILEDROP.HI2";

// Every file the game saves: under the folder's lock, the temporary files
// that an interrupted save of any of them left behind are removed.
constexpr std::array<std::string_view, 3> storedFiles{settingsFileName, namesFileName, scoresFileName};

// The data files that come with the game: read, never saved.
constexpr std::array<const char*, 4> gameDataFiles{"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX", "PILEDROP.FNT"};
