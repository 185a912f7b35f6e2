// A 320 x 200 picture of palette indices, and the drawing helpers every
// picture of the game data is built with.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;

struct Rgb {
    uint8_t r, g, b;  // 0-63, as the game's colour registers hold them
};
using Palette = std::array<Rgb, 256>;

struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(screenWidth * screenHeight, 0);
};

void setPixel(Picture& picture, int x, int y, uint8_t colour);  // clipped
uint8_t pixelAt(const Picture& picture, int x, int y);
void fillRect(Picture& picture, int x, int y, int w, int h, uint8_t colour);
// A raised (light top-left, dark bottom-right) or sunken frame, one pixel thick,
// just outside the rectangle x, y, w, h.
void bevelAround(Picture& picture, int x, int y, int w, int h, uint8_t light, uint8_t dark);

// A small bitmap written as rows of characters; '.' or ' ' is left alone,
// every other character is looked up in a legend of (character, colour) pairs.
struct Ink {
    char symbol;
    uint8_t colour;
};
void drawPattern(Picture& picture, int x, int y, const std::vector<std::string_view>& rows,
                 const std::vector<Ink>& legend);
