#include "glyph_sheet.h"

#include <array>
#include <string_view>

#include "font8.h"
#include "palette.h"

namespace {

// A drawing area larger than one cell, for keys that span several cells.
struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;  // 0 = nothing drawn
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
    uint8_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<size_t>(y * width + x)];
    }
    void put(int x, int y, uint8_t colour)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        pixels[static_cast<size_t>(y * width + x)] = colour;
    }
};

void copyToCell(Picture& sheet, int code, const Canvas& canvas, int fromX, int fromY)
{
    int g = code - 32;
    int cellX = sheetCell * (g % sheetColumns);
    int cellY = sheetCell * (g / sheetColumns);
    for (int y = 0; y < sheetCell; ++y)
        for (int x = 0; x < sheetCell; ++x) {
            uint8_t colour = canvas.at(fromX + x, fromY + y);
            if (colour != 0) setPixel(sheet, cellX + x, cellY + y, colour);
        }
}

// Large letters: the 8 x 8 shape doubled with its diagonals smoothed, a black
// rim around it, and a body in the cycled colours, brightest at the top, so
// that the colour wave of a waiting screen runs down through the letters.
void drawLargeLetter(Picture& sheet, int code)
{
    std::array<uint16_t, 16> large = largeShape(code);
    Canvas body(16, 16);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if (large[static_cast<size_t>(y)] & (0x8000 >> x)) {
                int shade = y > 13 ? 13 : y;
                body.put(x + 1, y + 1, static_cast<uint8_t>(cycleLast - shade));
            }
    Canvas cell(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (body.at(x, y) != 0) {
                cell.put(x, y, body.at(x, y));
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (body.at(x + dx, y + dy) != 0) cell.put(x, y, colourBlack);
        }
    copyToCell(sheet, code, cell, 0, 0);
}

// Key caps. The key's outline is given as a set of rectangles; the shading is
// worked out from it: a dark rim, a light upper-left edge, a face, and two
// rows of key side at the foot of every column.
struct Box {
    int x0, y0, x1, y1;  // inclusive
};

Canvas keyCap(int width, int height, const std::vector<Box>& boxes)
{
    Canvas mask(width, height);
    for (const Box& box : boxes)
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) mask.put(x, y, 1);
    // Round the outer corners off.
    Canvas shape = mask;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!mask.at(x, y)) continue;
            bool up = !mask.at(x, y - 1), down = !mask.at(x, y + 1);
            bool left = !mask.at(x - 1, y), right = !mask.at(x + 1, y);
            if ((up || down) && (left || right)) shape.put(x, y, 0);
        }
    Canvas key(width, height);
    auto inside = [&](int x, int y) { return shape.at(x, y) != 0; };
    auto rim = [&](int x, int y) {
        return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y)) continue;
            int below = 0;
            while (inside(x, y + below + 1) && !rim(x, y + below + 1)) ++below;
            uint8_t colour;
            if (rim(x, y))
                colour = grey(1);
            else if (below < 2)
                colour = grey(4);
            else if (below == 2)
                colour = grey(6);
            else if (rim(x - 1, y) || rim(x, y - 1))
                colour = grey(11);
            else if (rim(x + 1, y))
                colour = grey(7);
            else
                colour = grey(9);
            key.put(x, y, colour);
        }
    return key;
}

void stampShape(Canvas& canvas, int x, int y, const std::vector<std::string_view>& rows)
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') canvas.put(x + static_cast<int>(c), y + static_cast<int>(r), colourInk);
}

void stampLetter(Canvas& canvas, int x, int y, int code)
{
    GlyphRows rows = letterShape(code);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[static_cast<size_t>(r)] & (0x80 >> c)) canvas.put(x + c, y + r, colourInk);
}

// Small capitals, 3 x 5, for the key names that do not fit in one letter.
void stampSmallText(Canvas& canvas, int x, int y, std::string_view text)
{
    struct Small {
        char letter;
        std::array<std::string_view, 5> rows;
    };
    static const std::array<Small, 5> letters = {{
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
        {'C', {".##", "#..", "#..", "#..", ".##"}},
        {'E', {"###", "#..", "##.", "#..", "###"}},
        {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'S', {".##", "#..", ".#.", "..#", "##."}},
    }};
    for (char letter : text) {
        for (const Small& small : letters) {
            if (small.letter != letter) continue;
            stampShape(canvas, x, y, {small.rows.begin(), small.rows.end()});
            x += static_cast<int>(small.rows[0].size()) + 1;
        }
    }
}

// The arrow legends, pointing up; the others are turned from it.
constexpr std::array<std::string_view, 7> UpArrow = {
    "...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###..",
};

void stampArrow(Canvas& canvas, int x, int y, int turns)  // quarter turns clockwise
{
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            if (UpArrow[static_cast<size_t>(r)][static_cast<size_t>(c)] != '#') continue;
            int tx = c, ty = r;
            for (int t = 0; t < turns; ++t) {
                int nx = 6 - ty;
                ty = tx;
                tx = nx;
            }
            canvas.put(x + tx, y + ty, colourInk);
        }
}

const std::vector<Box> singleKey = {{0, 0, 14, 15}};

void drawKeys(Picture& sheet)
{
    {
        Canvas key = keyCap(16, 16, singleKey);
        stampSmallText(key, 2, 4, "ESC");
        copyToCell(sheet, 'a', key, 0, 0);
    }
    const std::array<std::pair<int, int>, 4> arrows = {{{'b', 3}, {'c', 1}, {'d', 2}, {'~', 0}}};
    for (auto [code, turns] : arrows) {
        Canvas key = keyCap(16, 16, singleKey);
        stampArrow(key, 4, 3, turns);
        copyToCell(sheet, code, key, 0, 0);
    }
    // Digit keys 1-9 on e-m, then Q W E, A S D, K, F and Y.
    const std::array<std::pair<int, char>, 18> lettered = {{
        {'e', '1'}, {'f', '2'}, {'g', '3'}, {'h', '4'}, {'i', '5'}, {'j', '6'}, {'k', '7'}, {'l', '8'},
        {'m', '9'}, {'n', 'Q'}, {'o', 'W'}, {'p', 'E'}, {'q', 'A'}, {'r', 'S'}, {'s', 'D'}, {'w', 'K'},
        {'{', 'F'}, {'|', 'Y'},
    }};
    for (auto [code, legend] : lettered) {
        Canvas key = keyCap(16, 16, singleKey);
        stampLetter(key, 4, 3, legend);
        copyToCell(sheet, code, key, 0, 0);
    }
    {
        // The cancel choice: any key but Y, shown as the N of "no".
        Canvas key = keyCap(16, 16, singleKey);
        stampLetter(key, 4, 3, 'N');
        copyToCell(sheet, '}', key, 0, 0);
    }
    {
        Canvas bar = keyCap(48, 16, {{0, 0, 46, 15}});
        stampSmallText(bar, 14, 4, "SPACE");
        copyToCell(sheet, 't', bar, 0, 0);
        copyToCell(sheet, 'u', bar, 16, 0);
        copyToCell(sheet, 'v', bar, 32, 0);
    }
    {
        // The tall Enter key: wide upper part over x and y, lower part under y.
        Canvas enter = keyCap(32, 32, {{0, 0, 30, 15}, {16, 0, 30, 31}});
        stampShape(enter, 5, 4,
                   {"...................##", "...................##", "...#...............##",
                    "..##...............##", ".######################", "#######################",
                    ".######################", "..##", "...#"});
        copyToCell(sheet, 'x', enter, 0, 0);
        copyToCell(sheet, 'y', enter, 16, 0);
        copyToCell(sheet, 'z', enter, 16, 16);
    }
}

}  // namespace

Picture glyphSheet(uint8_t ground)
{
    Picture sheet;
    fillRect(sheet, 0, 0, screenWidth, screenHeight, ground);
    for (int code = 33; code <= 96; ++code) drawLargeLetter(sheet, code);
    drawKeys(sheet);
    return sheet;
}
