// What a landing settles: game over, the full rows and their score, lines,
// level and the bomb earned, then the flash that clears the rows and the
// closing of the gaps. Every landing that goes on costs 35 retraces.
#include "engine/landing.h"

#include "engine/board.h"
#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "graphics/tiles.h"
#include "pc/keyboard.h"
#include "pc/video.h"

LandingState landing;

// The line total at which each level (1-25) is left.
const std::array<uint16_t, 25> linesForLevel = {
    10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 125, 150, 175,
    200, 225, 250, 275, 300, 350, 400, 450, 600, 700, 900, 1000,
};

namespace {

constexpr int wellRows = 18;
constexpr uint16_t flashRetraces = 7;

bool topRowBlocked()
{
    // Columns 9 and 10 of row 0 are not looked at.
    for (int column = 1; column <= 8; ++column)
        if (boards.board[boardIndex(0, column)] != cellEmpty) return true;
    return false;
}

// Marks the full rows with the first flash stage; gives their number.
uint32_t markFullRows()
{
    uint32_t full = 0;
    for (int row = 0; row < wellRows; ++row) {
        int filled = 0;
        for (int column = 1; column <= 10; ++column)
            if (boards.board[boardIndex(row, column)] != cellEmpty) ++filled;
        if (filled == 10) {
            for (int column = 1; column <= 10; ++column) {
                boards.board[boardIndex(row, column)] = cellFlash;
                game.score += 5;
            }
            ++game.lines;
            landing.fullRowFlag[row] = 1;
            ++full;
        }
        drainKey();
    }
    return full;
}

void raiseLevelFromLines()
{
    // Past the last level no further level is gained from lines.
    if (game.level < 1 || game.level > linesForLevel.size()) return;
    if (game.lines >= linesForLevel[game.level - 1]) ++game.level;
}

void stepFlash(CellCode from)
{
    for (CellCode& cell : boards.board)
        if (cell == from) ++cell;
}

// Drops the rows that stay onto the cleared ones, bottom up. Row 0 is never
// kept, so it is empty afterwards.
void closeGaps()
{
    for (int row = 0; row < wellRows; ++row)
        for (int column = 1; column <= 10; ++column)
            boards.shadowBoard[boardIndex(row, column)] = cellEmpty;
    int target = wellRows - 1;
    for (int row = wellRows - 1; row >= 1; --row) {
        if (landing.fullRowFlag[row] != 0) continue;
        for (int column = 1; column <= 10; ++column)
            boards.shadowBoard[boardIndex(target, column)] = boards.board[boardIndex(row, column)];
        --target;
    }
    for (int row = 0; row < wellRows; ++row)
        for (int column = 1; column <= 10; ++column)
            boards.board[boardIndex(row, column)] = boards.shadowBoard[boardIndex(row, column)];
}

}  // namespace

void drainKey()
{
    if (keyReady()) keyboard.lastKey = readScanCode();
}

void flashPause()
{
    for (uint16_t i = 0; i < flashRetraces; ++i) {
        drainKey();
        waitRetrace();
    }
}

uint16_t resolveLanding()
{
    if (topRowBlocked()) return 1;
    for (int row = 0; row < wellRows; ++row) landing.fullRowFlag[row] = 0;

    const uint32_t full = markFullRows();
    raiseLevelFromLines();
    game.bombAward = 0;
    if (full > 0) game.score += game.dropBonus;
    if (full > 1) game.bombAward = 1;
    if (full > 3) game.bombAward = 2;
    if (full > 0) playEffect(effectLines);
    // Formed in 32 bits: the L key can raise the level far enough for a
    // 16-bit product to wrap.
    game.score += full * 66u * game.level;

    for (CellCode stage = cellFlash; stage < cellFlash + 3; ++stage) {
        flashPause();
        drawBoard();
        stepFlash(stage);
    }
    for (CellCode& cell : boards.board)
        if (cell == cellFlash + 3) cell = cellEmpty;
    flashPause();
    drawBoard();

    closeGaps();
    flashPause();
    drawBoard();
    drainKey();
    return 0;
}
