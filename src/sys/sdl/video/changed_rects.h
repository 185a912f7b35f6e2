// The parts of the picture that changed from one frame to the next, as a
// few rectangles that together cover every changed pixel and each reach no
// further than its changes do: the rows are cut into bands of whole rows
// at the least total cost (the area sent, plus a fixed cost for each
// rectangle), and each band into the column runs that wide gaps separate.
// Pure arithmetic, no SDL.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace changes {

// One bit per pixel of a row: bit x % 64 of word x / 64.
using RowMask = std::array<uint64_t, (screenWidth + 63) / 64>;
using ChangeMask = std::array<RowMask, screenHeight>;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// What one more rectangle costs, counted in pixels sent (each is a request
// of its own to the window system), and how many are sent at the most
// before everything goes as one.
constexpr int64_t rectCost = 256;
constexpr std::size_t mostRects = 64;

void mark(RowMask& row, int x);
bool marked(const RowMask& row, int x);

// The rectangles that cover the marks of mask; none when nothing is marked.
std::vector<Rect> changedRects(const ChangeMask& mask);

}  // namespace changes
