// Shared set-up for the play-engine tests: a fresh well, tiles that tell
// their code by their colour, and wells written as small pictures.
#pragma once
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/game_state.h"
#include "graphics/tiles.h"
#include "pc/video.h"
#include "test_support.h"

// Every pixel of tile c has colour tileColour(c); no tile uses colour 0.
constexpr uint8_t tileColour(int code) { return static_cast<uint8_t>(100 + code); }

inline void fillTestTiles()
{
    for (int code = 0; code < tileCount; ++code)
        for (int i = 0; i < 100; ++i) tileSet.tiles[code * 100 + i] = tileColour(code);
}

inline uint16_t cellScreenOffset(int row, int column)
{
    return static_cast<uint16_t>(boardOrigin + 3200 * row + 10 * (column - 1));
}

// The tile code shown at a well cell (by its top-left pixel), or -1.
inline int shownCode(int row, int column)
{
    const int colour = video.frameBuffer[cellScreenOffset(row, column)];
    return colour >= 100 && colour < 100 + tileCount ? colour - 100 : -1;
}

// Well rows as text: '.' empty, '1'-'9' codes 1-9, 'A'-'E' codes 10-14.
inline char cellChar(CellCode code)
{
    if (code == cellEmpty) return '.';
    if (code <= 9) return static_cast<char>('0' + code);
    if (code <= 14) return static_cast<char>('A' + code - 10);
    return '?';
}

inline CellCode charCell(char c)
{
    if (c >= '1' && c <= '9') return static_cast<CellCode>(c - '0');
    if (c >= 'A' && c <= 'E') return static_cast<CellCode>(10 + c - 'A');
    return cellEmpty;
}

// Writes the pictured rows so that the last one is row 17 (the bottom).
inline void setBottomRows(const std::vector<std::string>& rows)
{
    const int first = 18 - static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (int column = 1; column <= 10; ++column)
            boards.board[boardIndex(first + static_cast<int>(i), column)] =
                charCell(rows[i][column - 1]);
}

inline std::vector<std::string> bottomRows(int count)
{
    std::vector<std::string> rows;
    for (int row = 18 - count; row < 18; ++row) {
        std::string line;
        for (int column = 1; column <= 10; ++column)
            line += cellChar(boards.board[boardIndex(row, column)]);
        rows.push_back(line);
    }
    return rows;
}

// Puts the falling piece with its box corner at (row, column).
inline void putPiece(PieceType type, uint16_t rotation, int row, int column)
{
    game.currentPiece = type;
    game.rotation = rotation;
    game.piecePos = static_cast<int16_t>(boardIndex(row, column));
    game.pieceScreenOffset = cellScreenOffset(row, column);
}

class EngineTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        boards = BoardState{emptyBoard(), emptyBoard()};
        fillTestTiles();
    }
};
