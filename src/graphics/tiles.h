// The 15 block tiles cut from the play field, and the drawing of the well.
#pragma once
#include <array>
#include <cstdint>

constexpr uint16_t tileCount = 15;
using TileSet = std::array<uint8_t, tileCount * 100>;

struct TileState {
    TileSet tiles{};
};
extern TileState tileSet;

void captureTiles();
void drawTile(uint8_t code, uint16_t offset);
void drawBoard();
