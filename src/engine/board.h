// The well, the piece catalogue and the moves of the falling piece.
#pragma once
#include <array>
#include <cstdint>
#include "engine/game_state.h"

using CellCode = uint8_t;
constexpr uint16_t boardRows = 19;
constexpr uint16_t boardColumns = 12;
constexpr uint16_t boardCells = boardRows * boardColumns;  // 228
using Board = std::array<CellCode, boardCells>;

constexpr CellCode cellEmpty = 0;
constexpr CellCode cellFlash = 8;     // 8-11: the flash stages
constexpr CellCode cellMissile = 12;
constexpr CellCode cellMegabomb = 13;
constexpr CellCode cellFiller = 14;
constexpr CellCode cellWall = 111;

constexpr PieceType pieceMissile = 12;
constexpr PieceType pieceMegabomb = 13;

constexpr uint16_t boardOrigin = 3310;   // FrameBuffer offset of row 0, column 1

constexpr int boardIndex(int row, int column) { return 12 * row + column; }

struct BoardState {
    Board board;
    Board shadowBoard;
};
extern BoardState boards;

// Walls in columns 0 and 11 and row 18, well cells empty (both grids).
Board emptyBoard();

struct PieceGeometry {
    uint16_t offset;
    uint16_t stride;
    uint16_t width;
};
extern const std::array<uint8_t, 264> ShapeTable;
// Geometry of a piece type (1-7, 12, 13); other types give width 0.
PieceGeometry pieceGeometry(PieceType type);

void placePiece(PieceType type);
void erasePiece(PieceType type);
uint16_t blockedLeft();
uint16_t blockedRight();
uint16_t blockedDown();
uint16_t blockedRotate();
uint16_t pieceOverlaps();
