// The top ten: tables, ranking and their two files.
#include "store/scoreboard.h"

const NameTable DefaultNameTable = [] {
    NameTable t{};
    t.fill('.');
    return t;
}();
const ScoreTable DefaultScoreTable = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 50};

ScoreboardState scoreboard{DefaultNameTable, DefaultScoreTable, {}};

uint16_t loadScoreboard() { return 1; }
void saveScoreboard() {}
bool qualifiesForTopTen() { return false; }
void insertScore() {}
uint16_t placeForScore(uint32_t) { return 10; }
