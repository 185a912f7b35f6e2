// The missile and the megabomb: when one lands it fills holes below it with
// filler blocks, and its own cell starts the clearing flash.
#include "engine/bombs.h"

#include "engine/board.h"
#include "engine/game_state.h"
#include "graphics/tiles.h"
#include "pc/video.h"

namespace {

constexpr int walkLength = 18;
constexpr uint16_t bombRetraces = 7;

// Walks down from `start` until a wall; fills the holes met, all of them or
// only the first.
void fillBelow(int start, bool firstHoleOnly)
{
    int index = start;
    for (int step = 0; step < walkLength && index < boardCells; ++step, index += boardColumns) {
        CellCode& cell = boards.board[index];
        if (cell == cellWall) return;
        if (cell == cellEmpty) {
            cell = cellFiller;
            if (firstHoleOnly) return;
        }
    }
}

}  // namespace

void detonateBomb()
{
    int bomb = -1;
    for (int index = 0; index < boardCells; ++index)
        if (boards.board[index] == cellMissile || boards.board[index] == cellMegabomb) bomb = index;

    if (bomb >= 0) {
        const CellCode kind = boards.board[bomb];
        boards.board[bomb] = cellFlash;
        if (kind == cellMegabomb) {
            game.score += 100;
            fillBelow(bomb + 12, false);
            fillBelow(bomb + 13, false);
            fillBelow(bomb + 11, false);
        } else {
            game.score += 70;
            fillBelow(bomb + 12, true);
        }
    }
    for (uint16_t i = 0; i < bombRetraces; ++i) waitRetrace();
    drawBoard();
}
