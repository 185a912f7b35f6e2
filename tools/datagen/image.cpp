/*
 * Draws into a 320 x 200 picture stored row by row, one palette index per byte. The shape helpers
 * all end in setPixel, which drops pixels outside the picture, so rectangles and patterns may
 * overlap an edge.
 */
#include "image.h"

void setPixel(Picture& picture, int x, int y, uint8_t colour)
{
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
    picture.pixels[static_cast<size_t>(y * screenWidth + x)] = colour;
}

uint8_t pixelAt(const Picture& picture, int x, int y)
{
    // Not clipped like setPixel: x must be 0-319 and y 0-199.
    return picture.pixels[static_cast<size_t>(y * screenWidth + x)];
}

void fillRect(Picture& picture, int x, int y, int w, int h, uint8_t colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) setPixel(picture, col, row, colour);
}

void bevelAround(Picture& picture, int x, int y, int w, int h, uint8_t light, uint8_t dark)
{
    fillRect(picture, x - 1, y - 1, w + 2, 1, light);
    fillRect(picture, x - 1, y, 1, h, light);
    fillRect(picture, x, y + h, w + 1, 1, dark);
    // Drawn last and from one row higher, so the top-right corner ends up dark.
    fillRect(picture, x + w, y - 1, 1, h + 1, dark);
}

void drawPattern(Picture& picture, int x, int y, const std::vector<std::string_view>& rows,
                 const std::vector<Ink>& legend)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t col = 0; col < rows[row].size(); ++col) {
            char symbol = rows[row][col];
            if (symbol == '.' || symbol == ' ') continue;
            for (const Ink& ink : legend) {
                // The first matching entry wins; a symbol missing from the legend draws nothing.
                if (ink.symbol == symbol) {
                    setPixel(picture, x + static_cast<int>(col), y + static_cast<int>(row), ink.colour);
                    break;
                }
            }
        }
    }
}
