// The top ten: names as one screen text, scores, and their two files.
#pragma once
#include <array>
#include <cstdint>

using NameTable = std::array<uint8_t, 330>;
using ScoreTable = std::array<uint32_t, 11>;  // entry 10 is the spill slot
using NameLine = std::array<uint8_t, 30>;

extern const NameTable DefaultNameTable;
extern const ScoreTable DefaultScoreTable;

struct ScoreboardState {
    NameTable nameTable;
    ScoreTable scoreTable;
    NameLine nameEntry{};
};
extern ScoreboardState scoreboard;

uint16_t loadScoreboard();  // 0 both read; 1 a file is missing
void saveScoreboard();
bool qualifiesForTopTen();
void insertScore();
// The place a score takes: one more than the entries above it; 1-10 for a
// score that qualifies, 11 (the spill slot) for one that does not.
uint16_t placeForScore(uint32_t newScore);
