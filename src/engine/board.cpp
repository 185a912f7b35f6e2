// The well, the piece templates, and the moves of the falling piece.
//
// The falling piece lives in the Board like settled blocks: its cells hold
// its type. A move takes it out, changes the position and puts it back; a
// move test therefore looks only at the cells the piece would newly enter.
#include "engine/board.h"

#include "graphics/tiles.h"

Board emptyBoard()
{
    Board b{};
    for (int row = 0; row < boardRows; ++row) {
        b[boardIndex(row, 0)] = cellWall;
        b[boardIndex(row, boardColumns - 1)] = cellWall;
    }
    for (int column = 0; column < boardColumns; ++column)
        b[boardIndex(boardRows - 1, column)] = cellWall;
    return b;
}

BoardState boards{emptyBoard(), emptyBoard()};

// Four rotations per type, each a quarter turn clockwise from the one before.
const std::array<uint8_t, 264> ShapeTable = {
    // 1: the square
    1, 1, 1, 1,  1, 1, 1, 1,  1, 1, 1, 1,  1, 1, 1, 1,
    // 2
    0, 1, 0, 1, 1, 1, 0, 0, 0,
    0, 1, 0, 0, 1, 1, 0, 1, 0,
    0, 0, 0, 1, 1, 1, 0, 1, 0,
    0, 1, 0, 1, 1, 0, 0, 1, 0,
    // 3
    1, 1, 0, 1, 0, 0, 1, 0, 0,
    1, 1, 1, 0, 0, 1, 0, 0, 0,
    0, 0, 1, 0, 0, 1, 0, 1, 1,
    0, 0, 0, 1, 0, 0, 1, 1, 1,
    // 4
    1, 0, 0, 1, 0, 0, 1, 1, 0,
    1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 1, 1, 0, 0, 1, 0, 0, 1,
    0, 0, 0, 0, 0, 1, 1, 1, 1,
    // 5
    0, 1, 0, 1, 1, 0, 1, 0, 0,
    1, 1, 0, 0, 1, 1, 0, 0, 0,
    0, 0, 1, 0, 1, 1, 0, 1, 0,
    0, 0, 0, 1, 1, 0, 0, 1, 1,
    // 6
    1, 0, 0, 1, 1, 0, 0, 1, 0,
    0, 1, 1, 1, 1, 0, 0, 0, 0,
    0, 1, 0, 0, 1, 1, 0, 0, 1,
    0, 0, 0, 0, 1, 1, 1, 1, 0,
    // 7: the bar
    0, 1, 0, 0,  0, 1, 0, 0,  0, 1, 0, 0,  0, 1, 0, 0,
    0, 0, 0, 0,  1, 1, 1, 1,  0, 0, 0, 0,  0, 0, 0, 0,
    0, 0, 1, 0,  0, 0, 1, 0,  0, 0, 1, 0,  0, 0, 1, 0,
    0, 0, 0, 0,  0, 0, 0, 0,  1, 1, 1, 1,  0, 0, 0, 0,
    // 12 and 13: the bombs share one cell, the same in all four rotations
    1, 1, 1, 1,
};

PieceGeometry pieceGeometry(PieceType type)
{
    switch (type) {
    case 1: return {0, 4, 2};
    case 2: return {16, 9, 3};
    case 3: return {52, 9, 3};
    case 4: return {88, 9, 3};
    case 5: return {124, 9, 3};
    case 6: return {160, 9, 3};
    case 7: return {196, 16, 4};
    case pieceMissile:
    case pieceMegabomb: return {260, 1, 1};
    default: return {0, 0, 0};
    }
}

namespace {

// A template cell as a Board position; row and column may lie off the grid.
struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};

struct CellList {
    std::array<Cell, 4> cells{};
    int count = 0;
    bool holds(Cell c) const
    {
        for (int i = 0; i < count; ++i)
            if (cells[i] == c) return true;
        return false;
    }
};

// The box corner of piecePos: column -1 to 10, so piecePos + 1 >= 0.
Cell boxCorner()
{
    const int row = (game.piecePos + 1) / boardColumns;
    return {row, game.piecePos - boardColumns * row};
}

CellList templateCells(PieceType type, uint16_t rotation, Cell corner)
{
    CellList list;
    const PieceGeometry g = pieceGeometry(type);
    for (int y = 0; y < g.width; ++y)
        for (int x = 0; x < g.width; ++x)
            if (ShapeTable[g.offset + (rotation % 4) * g.stride + y * g.width + x] == 1 &&
                list.count < 4)
                list.cells[list.count++] = {corner.row + y, corner.column + x};
    return list;
}

bool onGrid(Cell c)
{
    return c.row >= 0 && c.row < boardRows && c.column >= 0 && c.column < boardColumns;
}

// The code at a cell; a cell off the grid counts as wall.
CellCode codeAt(Cell c)
{
    return onGrid(c) ? boards.board[boardIndex(c.row, c.column)] : cellWall;
}

// Sum of the codes of the cells of `to` that are not in `from`.
uint16_t newlyEntered(const CellList& from, const CellList& to)
{
    uint16_t sum = 0;
    for (int i = 0; i < to.count; ++i)
        if (!from.holds(to.cells[i])) sum += codeAt(to.cells[i]);
    return sum;
}

uint16_t blockedShift(int rows, int columns)
{
    const Cell corner = boxCorner();
    const CellList now = templateCells(game.currentPiece, game.rotation, corner);
    const CellList moved = templateCells(game.currentPiece, game.rotation,
                                         {corner.row + rows, corner.column + columns});
    return newlyEntered(now, moved);
}

// Writes code into the piece's cells and draws tile `tile` on each, in
// template order.
void stampPiece(PieceType type, CellCode code, uint8_t tile)
{
    const PieceGeometry g = pieceGeometry(type);
    for (int y = 0; y < g.width; ++y)
        for (int x = 0; x < g.width; ++x) {
            if (ShapeTable[g.offset + (game.rotation % 4) * g.stride + y * g.width + x] != 1)
                continue;
            const int index = game.piecePos + boardColumns * y + x;
            if (index >= 0 && index < boardCells) boards.board[index] = code;
            drawTile(tile, static_cast<uint16_t>(game.pieceScreenOffset + 3200 * y + 10 * x));
        }
}

}  // namespace

void placePiece(PieceType type)
{
    stampPiece(type, static_cast<CellCode>(type), static_cast<uint8_t>(type));
}

void erasePiece(PieceType type)
{
    stampPiece(type, cellEmpty, 0);
}

uint16_t blockedLeft() { return blockedShift(0, -1); }
uint16_t blockedRight() { return blockedShift(0, 1); }
uint16_t blockedDown() { return blockedShift(1, 0); }

uint16_t blockedRotate()
{
    const Cell corner = boxCorner();
    const CellList now = templateCells(game.currentPiece, game.rotation, corner);
    const CellList turned = templateCells(game.currentPiece, (game.rotation + 1) % 4, corner);
    return newlyEntered(now, turned);
}

uint16_t pieceOverlaps()
{
    const CellList cells = templateCells(game.currentPiece, game.rotation, boxCorner());
    uint16_t occupied = 0;
    for (int i = 0; i < cells.count; ++i)
        if (codeAt(cells.cells[i]) != cellEmpty) ++occupied;
    return occupied > 0 ? 1 : 0;
}
