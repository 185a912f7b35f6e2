// A new falling piece, the draw of the one after it, and its preview.
#include "engine/spawn.h"

#include "engine/board.h"
#include "graphics/tiles.h"
#include "pc/clock.h"
#include "pc/random.h"
#include "pc/video.h"

namespace {

// Rows by piece type (0-13); only 1-7, 12 and 13 are ever drawn.
// Eight tile codes: the box's top row left to right, then its bottom row.
constexpr std::array<std::array<uint8_t, 8>, 14> PreviewTable = {{
    {},
    {1, 1, 0, 0, 1, 1, 0, 0},
    {0, 2, 0, 0, 2, 2, 2, 0},
    {3, 0, 0, 0, 3, 3, 3, 0},
    {4, 4, 4, 0, 4, 0, 0, 0},
    {5, 5, 0, 0, 0, 5, 5, 0},
    {0, 6, 6, 0, 6, 6, 0, 0},
    {7, 7, 7, 7, 0, 0, 0, 0},
    {}, {}, {}, {},
    {12, 0, 0, 0, 0, 0, 0, 0},
    {13, 0, 0, 0, 0, 0, 0, 0},
}};

// Seven marks, top first: 1 is a zero bit (colour 6), 2 a one bit (colour 4).
// The column spells the type in base 2; the missile spells 8, the megabomb 9.
constexpr std::array<std::array<uint8_t, 7>, 14> TypeMarkTable = {{
    {},
    {1, 1, 1, 1, 1, 1, 2},
    {1, 1, 1, 1, 1, 2, 1},
    {1, 1, 1, 1, 1, 2, 2},
    {1, 1, 1, 1, 2, 1, 1},
    {1, 1, 1, 1, 2, 1, 2},
    {1, 1, 1, 1, 2, 2, 1},
    {1, 1, 1, 1, 2, 2, 2},
    {}, {}, {}, {},
    {1, 1, 1, 2, 1, 1, 1},
    {1, 1, 1, 2, 1, 1, 2},
}};

constexpr bool drawable(PieceType type)
{
    return (type >= 1 && type <= 7) || type == pieceMissile || type == pieceMegabomb;
}

}  // namespace

uint16_t spawnPiece()
{
    game.piecePos = 5;
    game.pieceScreenOffset = 3350;
    game.rotation = 0;
    game.dropBonus = 20;
    game.currentPiece = game.nextPiece;
    // A blocked entry keeps the preview: it still shows the piece that
    // could not come in.
    if (pieceOverlaps() != 0) return 1;
    game.nextPiece = randomPieceType();
    if (game.bombAward == 1) {
        game.nextPiece = pieceMissile;
        game.bombAward = 0;
    }
    if (game.bombAward == 2) {
        game.nextPiece = pieceMegabomb;
        game.bombAward = 0;
    }
    drawPreview();
    return 0;
}

PieceType randomPieceType()
{
    // Reseeded from the calendar second before every draw: two draws in one
    // second give the same type.
    seedRandom(static_cast<uint16_t>(secondsNow() & 0xFFFF));
    return static_cast<PieceType>(nextRandom() % 7 + 1);
}

void drawPreview()
{
    if (!drawable(game.nextPiece)) return;
    const auto& tiles = PreviewTable[game.nextPiece];
    for (uint16_t r = 0; r < 2; ++r)
        for (uint16_t k = 0; k < 4; ++k)
            drawTile(tiles[4 * r + k], static_cast<uint16_t>(previewOrigin + 3200 * r + 10 * k));
    const auto& marks = TypeMarkTable[game.nextPiece];
    for (uint16_t i = 0; i < 7; ++i) {
        if (marks[i] == 0) continue;
        const uint8_t colour = marks[i] == 1 ? 6 : 4;
        putPixel(static_cast<uint16_t>(typeMarkOrigin + 960 * i), colour);
        putPixel(static_cast<uint16_t>(typeMarkOrigin + 960 * i + 320), colour);
    }
}
