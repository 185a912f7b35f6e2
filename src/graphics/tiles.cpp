// The block tiles: cut from the play-field picture at each new game, then
// copied onto the screen cell by cell.
#include "graphics/tiles.h"

#include <cstring>

#include "engine/board.h"
#include "pc/video.h"

TileState tileSet;

namespace {

constexpr uint16_t tileSide = 10;
constexpr uint16_t tileBytes = tileSide * tileSide;

// Takes `count` tiles lying side by side from `offset` on, into the TileSet
// from byte `write` on; gives the next write position.
uint16_t captureRow(uint16_t offset, uint16_t count, uint16_t write)
{
    for (uint16_t tile = 0; tile < count; ++tile) {
        uint16_t read = static_cast<uint16_t>(offset + tileSide * tile);
        for (uint16_t row = 0; row < tileSide; ++row) {
            for (uint16_t x = 0; x < tileSide; ++x) tileSet.tiles[write++] = getPixel(read++);
            read = static_cast<uint16_t>(read + screenWidth - tileSide);
        }
    }
    return write;
}

}  // namespace

void captureTiles()
{
    // Codes 0-9 from the top row of the well, 10-14 from the row below it.
    const uint16_t write = captureRow(3310, 10, 0);
    captureRow(6510, 5, write);
}

void drawTile(uint8_t code, uint16_t offset)
{
    // Only tile codes exist in the set; anything else draws nothing.
    if (code >= tileCount) return;
    // Row by row, each row one copy. A tile that reaches past offset 65535
    // wraps to offset 0 exactly as pixel by pixel it would.
    const uint8_t* tile = &tileSet.tiles[code * tileBytes];
    constexpr uint32_t reach = screenWidth * (tileSide - 1) + tileSide;
    if (offset + reach <= video.frameBuffer.size()) {
        uint8_t* out = &video.frameBuffer[offset];
        for (uint16_t row = 0; row < tileSide; ++row, tile += tileSide, out += screenWidth)
            std::memcpy(out, tile, tileSide);
        return;
    }
    for (uint16_t row = 0; row < tileSide; ++row, tile += tileSide)
        putPixelRow(static_cast<uint16_t>(offset + screenWidth * row), tile, tileSide);
}

void drawBoard()
{
    uint16_t offset = boardOrigin;
    int index = boardIndex(0, 1);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 10; ++column) {
            drawTile(boards.board[index], offset);
            offset += 10;
            ++index;
        }
        offset += 3100;
        index += 2;
    }
}
