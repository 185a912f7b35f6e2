// The piece templates and the move tests against the well.
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "engine_helpers.h"

namespace {

using Offsets = std::set<std::pair<int, int>>;  // (box row, box column)

// Reads one rotation out of ShapeTable. The rotations of a type lie stride entries apart from
// g.offset, and each is a box of width by width stored row by row. Only entries equal to 1 count
// as part of the piece, so the set holds the shape and not its box.
Offsets templateOffsets(PieceType type, uint16_t rotation)
{
    Offsets cells;
    const PieceGeometry g = pieceGeometry(type);
    for (int y = 0; y < g.width; ++y)
        for (int x = 0; x < g.width; ++x)
            if (ShapeTable[g.offset + rotation * g.stride + y * g.width + x] == 1)
                cells.insert({y, x});
    return cells;
}

// The values also index MoveNames, so the order here and there must agree.
enum class Move { left, right, down, rotate };

// A nonzero result means the move is blocked. The tests take no arguments and work on the global
// game and board, so putPiece has to run first.
uint16_t runTest(Move move)
{
    switch (move) {
    case Move::left: return blockedLeft();
    case Move::right: return blockedRight();
    case Move::down: return blockedDown();
    case Move::rotate: return blockedRotate();
    }
    return 0;
}

// The cells around a piece (in an open well) that stop the move when a
// single block is put there.
Offsets cellsThatBlock(PieceType type, uint16_t rotation, Move move)
{
    // Far enough from the edges that the probes below, rows 4 to 11 and columns 2 to 9, stay
    // inside the well. No wall or floor can then block a move and be mistaken for the probe block.
    constexpr int row = 6, column = 4;
    putPiece(type, rotation, row, column);
    placePiece(type);
    Offsets blocking;
    // The largest box is 4 wide, so -2 to 5 goes two cells beyond it on every side and would also
    // catch a test that looks too far.
    for (int dy = -2; dy <= 5; ++dy)
        for (int dx = -2; dx <= 5; ++dx) {
            const int index = boardIndex(row + dy, column + dx);
            CellCode& cell = boards.board[index];
            if (cell != cellEmpty) continue;  // the piece itself
            cell = 1;
            if (runTest(move) != 0) blocking.insert({dy, dx});
            // Cleared before the next probe, so that a blocked move can be put down to exactly one
            // cell.
            cell = cellEmpty;
        }
    return blocking;
}

}  // namespace

TEST(ShapeTable, EachRotationIsAQuarterTurnOfTheOneBefore)
{
    const std::vector<PieceType> types = {1, 2, 3, 4, 5, 6, 7, 12, 13};
    for (PieceType type : types) {
        const int width = pieceGeometry(type).width;
        for (uint16_t r = 0; r < 4; ++r) {
            Offsets turned;
            // A clockwise turn within the box: row y becomes column width - 1 - y. In type 2,
            // width 3, the tip (0, 1) goes to (1, 2) and (1, 0) goes to (0, 1). Rotation 3 must
            // turn back into rotation 0.
            for (auto [y, x] : templateOffsets(type, r)) turned.insert({x, width - 1 - y});
            EXPECT_EQ(turned, templateOffsets(type, (r + 1) % 4)) << "type " << type << " rotation " << r;
            EXPECT_EQ(templateOffsets(type, r).size(), type >= 12 ? 1u : 4u);
        }
    }
    // Rotation 0 of each block type, as the preview and the players know it.
    EXPECT_EQ(templateOffsets(2, 0), (Offsets{{0, 1}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(templateOffsets(3, 0), (Offsets{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(templateOffsets(4, 0), (Offsets{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(templateOffsets(5, 0), (Offsets{{0, 1}, {1, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(templateOffsets(6, 0), (Offsets{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(templateOffsets(7, 0), (Offsets{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

struct MoveCase {
    PieceType type;
    uint16_t rotation;
    Move move;
    // Offsets from the box corner, so they may be negative or lie beyond the box.
    Offsets tested;
};

class MoveTests : public EngineTest, public ::testing::WithParamInterface<MoveCase> {};

constexpr std::array<const char*, 4> MoveNames{"Left", "Right", "Down", "Rotate"};

// GoogleTest needs unique names of letters and digits, hence no separators: type 7, rotation 1,
// down gives "Piece7Rotation1Down". Two cases with the same type, rotation and move would clash.
std::string moveCaseName(const ::testing::TestParamInfo<MoveCase>& info) {
    const MoveCase& c = info.param;
    return "Piece" + std::to_string(c.type) + "Rotation" + std::to_string(c.rotation) +
           MoveNames[static_cast<std::size_t>(c.move)];
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << "piece " << c.type << " in rotation " << c.rotation << ", "
         << MoveNames[static_cast<std::size_t>(c.move)] << ": " << c.tested.size() << " cells looked at";
}

// The sets must be equal, so a cell the move forgets fails as surely as one it needlessly checks.
// Type 2 turning from rotation 0 newly enters only (2, 1), as its other three cells are already
// its own.
TEST_P(MoveTests, LookOnlyAtTheCellsThePieceWouldNewlyEnter)
{
    const MoveCase& c = GetParam();
    EXPECT_EQ(cellsThatBlock(c.type, c.rotation, c.move), c.tested);
}

// An empty set means that the turned piece covers the same cells, as with the square and the
// single-cell types.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MoveTests,
    ::testing::Values(
        MoveCase{1, 0, Move::left, {{0, -1}, {1, -1}}},
        MoveCase{1, 3, Move::right, {{0, 2}, {1, 2}}},
        MoveCase{1, 2, Move::down, {{2, 0}, {2, 1}}},
        MoveCase{1, 1, Move::rotate, {}},
        MoveCase{2, 0, Move::left, {{0, 0}, {1, -1}}},
        MoveCase{2, 0, Move::right, {{0, 2}, {1, 3}}},
        MoveCase{2, 0, Move::down, {{2, 0}, {2, 1}, {2, 2}}},
        MoveCase{2, 0, Move::rotate, {{2, 1}}},
        MoveCase{7, 0, Move::left, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        MoveCase{7, 0, Move::right, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        MoveCase{7, 0, Move::down, {{4, 1}}},
        MoveCase{7, 0, Move::rotate, {{1, 0}, {1, 2}, {1, 3}}},
        MoveCase{7, 1, Move::left, {{1, -1}}},
        MoveCase{7, 1, Move::right, {{1, 4}}},
        MoveCase{7, 1, Move::down, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        MoveCase{7, 1, Move::rotate, {{0, 2}, {2, 2}, {3, 2}}},
        MoveCase{12, 0, Move::left, {{0, -1}}},
        MoveCase{13, 2, Move::right, {{0, 1}}},
        MoveCase{12, 1, Move::down, {{1, 0}}},
        MoveCase{13, 3, Move::rotate, {}}),
    moveCaseName);

TEST_F(EngineTest, WallsAndFloorStopMoves)
{
    putPiece(2, 0, 0, 1);  // its middle row starts in column 1, by the wall
    placePiece(2);
    EXPECT_NE(blockedLeft(), 0);
    EXPECT_EQ(blockedRight(), 0);
    // Covers rows 16 and 17, columns 9 and 10. It is not written to the board, so what blocks it
    // is the border alone.
    putPiece(1, 0, 16, 9);  // the square in the bottom right corner
    EXPECT_NE(blockedRight(), 0);
    EXPECT_NE(blockedDown(), 0);
    EXPECT_EQ(blockedRotate(), 0);
}

TEST_F(EngineTest, BarUprightAgainstTheLeftWallFromPositionMinusOne)
{
    // Rotation 2 has the bar in box column 2, so a box at column -1 puts it in well column 1. The
    // position must therefore stay signed.
    putPiece(7, 2, 0, -1);
    ASSERT_EQ(game.piecePos, -1);
    // Checked before placePiece, since afterwards the piece's own cells would count as an overlap.
    EXPECT_EQ(pieceOverlaps(), 0);
    placePiece(7);
    // Column 1 of rows 0 to 3; a board row is 12 entries long.
    for (int index : {1, 13, 25, 37}) EXPECT_EQ(boards.board[index], 7) << index;
    EXPECT_EQ(shownCode(3, 1), 7);
    EXPECT_NE(blockedLeft(), 0);
    EXPECT_EQ(blockedRight(), 0);
    EXPECT_EQ(blockedDown(), 0);
    EXPECT_NE(blockedRotate(), 0);  // rotation 3 would enter the wall
    erasePiece(7);
    for (int index : {1, 13, 25, 37}) EXPECT_EQ(boards.board[index], cellEmpty);
    // An erased cell shows tile 0, which has its own colour in the tests; a cell never drawn would
    // give -1.
    EXPECT_EQ(shownCode(0, 1), 0);
    EXPECT_EQ(shownCode(3, 1), 0);
}

TEST_F(EngineTest, BarFlatOnTheFloorCannotRotate)
{
    putPiece(7, 1, 16, 3);  // box row 1 is well row 17
    placePiece(7);
    EXPECT_NE(blockedDown(), 0);
    EXPECT_NE(blockedRotate(), 0);  // the upright bar would reach row 19
    // erasePiece is given only the type, so it must run while game still holds the old position
    // and rotation.
    erasePiece(7);
    putPiece(7, 3, 15, 3);  // box row 2 is well row 17
    placePiece(7);
    // Rotation 0 would stand in rows 15 to 18, and row 18 is the floor.
    EXPECT_NE(blockedRotate(), 0);
    // One row higher the same bar turns freely.
    erasePiece(7);
    // The bar lies in row 14 and would stand in rows 12 to 15, clear of the floor.
    putPiece(7, 3, 12, 3);
    placePiece(7);
    EXPECT_EQ(blockedRotate(), 0);
}

TEST_F(EngineTest, PlaceAndEraseWriteAndDrawTheCells)
{
    putPiece(5, 1, 4, 6);  // ##. / .## : cells (4,6) (4,7) (5,7) (5,8)
    placePiece(5);
    for (auto [row, column] : {std::pair{4, 6}, {4, 7}, {5, 7}, {5, 8}}) {
        EXPECT_EQ(boards.board[boardIndex(row, column)], 5);
        EXPECT_EQ(shownCode(row, column), 5);
    }
    // Inside the box but outside the shape, so placing must neither write nor draw here. The raw
    // pixel is compared because no test tile uses colour 0.
    EXPECT_EQ(boards.board[boardIndex(5, 6)], cellEmpty);
    EXPECT_EQ(video.frameBuffer[cellScreenOffset(5, 6)], 0);  // not drawn
    erasePiece(5);
    for (auto [row, column] : {std::pair{4, 6}, {4, 7}, {5, 7}, {5, 8}}) {
        EXPECT_EQ(boards.board[boardIndex(row, column)], cellEmpty);
        EXPECT_EQ(shownCode(row, column), 0);
    }
}

TEST_F(EngineTest, OverlapSeesAnyCodeUnderTheTemplate)
{
    putPiece(2, 0, 0, 4);  // cells (0,5) (1,4) (1,5) (1,6)
    EXPECT_EQ(pieceOverlaps(), 0);
    // An ordinary block, the flash and the filler all count, and the result is exactly 1 whatever
    // the code.
    for (CellCode code : {CellCode{3}, cellFlash, cellFiller}) {
        boards.board[boardIndex(1, 6)] = code;
        EXPECT_EQ(pieceOverlaps(), 1) << int(code);
    }
    // Emptied so that the block at (0, 4) is the only one left in the box.
    boards.board[boardIndex(1, 6)] = cellEmpty;
    boards.board[boardIndex(0, 4)] = 1;  // inside the box, outside the shape
    EXPECT_EQ(pieceOverlaps(), 0);
}
