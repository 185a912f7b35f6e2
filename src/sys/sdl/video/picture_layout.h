// Where the 320 x 200 picture goes in a window of a given size, and how each
// window pixel is taken from it: the picture keeps the 4:3 shape of a
// monitor, centred on black bars; it is enlarged by whole numbers with hard
// pixel edges, then brought to the final size with a linear filter, so only
// the seams between source pixels are blended. Pure arithmetic, no SDL.
#pragma once
#include <cstdint>
#include <vector>

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// One window column (or row): the two source columns (rows) it lies between
// and the weight of the second, 0-256 (0: the first alone).
struct Tap {
    uint16_t first = 0, second = 0;
    uint16_t weight = 0;
};

// Two 32-bit pixels mixed channel by channel: a + (b - a) x weight / 256.
// (Here, where the drawing loops can inline it: it runs once a pixel.)
constexpr uint32_t blendPixels(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t v = 256 - weight;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t ga = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * weight)) & 0xFF00FF00u;
    return rb | ga;
}

// The largest 4:3 rectangle that fits, centred.
PictureRect pictureRect(int windowWidth, int windowHeight);

// The whole-number enlargement used before the filter: at least the output
// size, so the filter only ever shrinks (by less than half) and each source
// pixel keeps hard edges.
int sharpFactor(int outputLength, int sourceLength);

// Taps for an output length from a source length (320 or 200).
std::vector<Tap> pictureTaps(int outputLength, int sourceLength);
