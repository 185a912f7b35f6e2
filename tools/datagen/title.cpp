#include "title.h"

#include <array>
#include <string_view>

#include "font8.h"
#include "palette.h"

namespace {

// Block capitals, one block per mark.
struct BlockLetter {
    char letter;
    std::array<std::string_view, 7> rows;
};
constexpr std::array<BlockLetter, 7> BlockLetters = {{
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
}};

const BlockLetter& blockLetter(char letter)
{
    for (const BlockLetter& b : BlockLetters)
        if (b.letter == letter) return b;
    return BlockLetters[0];
}

// One block of `size` pixels in piece colour `piece`: lit along the top, dark
// along the bottom and right edge. (A lit left edge as well would cost more
// bytes than the title picture has.)
void block(Picture& picture, int x, int y, int size, int piece)
{
    fillRect(picture, x, y, size, size, pieceShade(piece, 2));
    fillRect(picture, x, y, size - 1, 1, pieceShade(piece, 0));
    fillRect(picture, x, y + 1, size - 1, 1, pieceShade(piece, 1));
    fillRect(picture, x, y + size - 1, size, 1, pieceShade(piece, 3));
    fillRect(picture, x + size - 1, y, 1, size - 1, pieceShade(piece, 3));
}

// A word in block letters; each letter in the colour of one of the pieces.
int blockWord(Picture& picture, int x, int y, int size, std::string_view word, const std::vector<int>& pieces)
{
    for (size_t i = 0; i < word.size(); ++i) {
        const BlockLetter& b = blockLetter(word[i]);
        for (size_t r = 0; r < b.rows.size(); ++r)
            for (size_t c = 0; c < b.rows[r].size(); ++c)
                if (b.rows[r][c] == '#')
                    block(picture, x + static_cast<int>(c) * size, y + static_cast<int>(r) * size, size,
                          pieces[i % pieces.size()]);
        x += (static_cast<int>(b.rows[0].size()) + 1) * size;
    }
    return x;
}

int blockWordWidth(std::string_view word, int size)
{
    int blocks = 0;
    for (char letter : word) blocks += static_cast<int>(blockLetter(letter).rows[0].size()) + 1;
    return (blocks - 1) * size;
}

}  // namespace

Picture titlePicture()
{
    Picture picture;
    for (int y = 0; y < screenHeight; ++y) fillRect(picture, 0, y, screenWidth, 1, sky(y * 16 / screenHeight));

    const int size = 10;
    int x = (screenWidth - blockWordWidth("PILE", size)) / 2;
    blockWord(picture, x, 20, size, "PILE", {1, 2, 3, 4});
    x = (screenWidth - blockWordWidth("DROP", size)) / 2;
    blockWord(picture, x, 100, size, "DROP", {5, 6, 7, 1});

    drawLargeLabel(picture, (screenWidth - 64) / 2, 178, "v1.0");

    // Pieces tumbling past the name.
    const std::array<std::array<int, 3>, 16> pieces = {{
        {5, 278, 24}, {5, 288, 24}, {5, 288, 34}, {5, 298, 34},          // Z
        {6, 14, 40}, {6, 14, 50}, {6, 24, 50}, {6, 24, 60},              // S, on end
        {2, 280, 150}, {2, 290, 150}, {2, 300, 150}, {2, 290, 160},      // T
        {4, 10, 150}, {4, 10, 160}, {4, 20, 160}, {4, 30, 160},          // J
    }};
    for (const auto& [piece, bx, by] : pieces) block(picture, bx, by, size, piece);

    // A few stars in the sky where nothing else is, from a fixed sequence.
    uint32_t state = 20241;
    for (int star = 0; star < 70; ++star) {
        state = state * 1103515245u + 12345u;
        int sx = static_cast<int>((state >> 8) % screenWidth);
        state = state * 1103515245u + 12345u;
        int sy = static_cast<int>((state >> 8) % screenHeight);
        bool clear = true;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int px = sx + dx, py = sy + dy;
                if (px < 0 || py < 0 || px >= screenWidth || py >= screenHeight) continue;
                uint8_t here = pixelAt(picture, px, py);
                if (here < skyFirst || here > skyFirst + 15) clear = false;
            }
        if (clear) setPixel(picture, sx, sy, star % 5 == 0 ? starBright : starDim);
    }
    return picture;
}
