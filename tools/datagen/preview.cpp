/*
 * Turns the finished game data into seven PNG pictures for checking by eye. Some views show the
 * raw pictures, the font and the glyph sheet enlarged; the others compose a menu, a help page and
 * a game in progress on a Screen. Palette indices become Rgb values through the shared palette or
 * a changed copy of it, and RgbImage::put widens them to 8 bits. All views are built in memory
 * before writePng stores the first one.
 */
#include "preview.h"

#include <png.h>

#include <cstdio>

#include "font8.h"
#include "glyph_sheet.h"
#include "palette.h"
#include "pcx.h"
#include "play_field.h"

namespace {

// Rows are packed without padding, three bytes a pixel, so row y starts at y * width * 3; writePng
// relies on this.
struct RgbImage {
    int width, height;
    std::vector<uint8_t> rgb;
    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w * h * 3), 0) {}
    // Takes components of 0-63 and stores them as 0-255: 40 becomes 162 and 63 becomes 255. There
    // is no clipping, so x and y must lie inside the image.
    void put(int x, int y, Rgb colour)
    {
        size_t at = static_cast<size_t>((y * width + x) * 3);
        rgb[at] = paletteByte(colour.r);
        rgb[at + 1] = paletteByte(colour.g);
        rgb[at + 2] = paletteByte(colour.b);
    }
};

constexpr Rgb textScreenBlue = {0, 0, 40};
constexpr Rgb gridColour = {24, 24, 24};

// Returns false if the file cannot be opened, libpng reports an error or closing fails. The folder
// must already exist, because fopen does not create it.
bool writePng(const std::string& path, const RgbImage& image)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handlers given, libpng reports a failure in the later png_ calls by jumping
    // back here with a nonzero value, which leads to the cleanup below. The jump runs no
    // destructors, so no object that needs one should be created between here and the end of
    // writing.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<size_t>(y * image.width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a write error such as a full disk may first show up here.
    return std::fclose(out) == 0;
}

RgbImage enlarged(const Picture& picture, int scale)
{
    const Palette& palette = gamePalette();
    RgbImage image(screenWidth * scale, screenHeight * scale);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.put(x, y, palette[pixelAt(picture, x / scale, y / scale)]);
    return image;
}

// Cells of `cell` pixels, `scale` times enlarged, one grid line between them.
RgbImage gridView(int columns, int rows, int cell, int scale)
{
    // The extra pixel is the grid line. For the font, 8 * 4 + 1 = 33, so 16 columns need 16 * 33 +
    // 1 = 529 pixels, the last one closing the right edge.
    int pitch = cell * scale + 1;
    RgbImage image(columns * pitch + 1, rows * pitch + 1);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.put(x, y, (x % pitch == 0 || y % pitch == 0) ? gridColour : textScreenBlue);
    return image;
}

void putCellPixel(RgbImage& image, int column, int row, int cell, int scale, int x, int y, Rgb colour)
{
    // Must be given the same cell and scale as gridView, or pixels land on the grid lines. In the
    // font view, x 3 of column 2 covers 2 * 33 + 1 + 12 = 79 to 82.
    int pitch = cell * scale + 1;
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
            image.put(column * pitch + 1 + x * scale + dx, row * pitch + 1 + y * scale + dy, colour);
}

RgbImage fontView(const std::vector<uint8_t>& font)
{
    const Palette& palette = gamePalette();
    RgbImage image = gridView(16, 8, 8, 4);
    for (int code = 0; code < fontGlyphs; ++code)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Each glyph takes 64 bytes, one per pixel, so code 65 starts at byte 4160 and is
                // shown in column 1, row 4.
                uint8_t colour = font[static_cast<size_t>(code * 64 + y * 8 + x)];
                if (colour == 0) continue;
                // Body pixels take the colour of their row, from 31 at the top to 48 at the foot;
                // codes above 122 keep the colours stored in the font.
                if (colour == colourFontBody && code <= 122) colour = fontRowColours[static_cast<size_t>(y)];
                putCellPixel(image, code % 16, code / 16, 8, 4, x, y, palette[colour]);
            }
    return image;
}

RgbImage sheetView(const Picture& sheet)
{
    const Palette& palette = gamePalette();
    RgbImage image = gridView(sheetColumns, sheetRows, sheetCell, 3);
    for (int row = 0; row < sheetRows; ++row)
        for (int column = 0; column < sheetColumns; ++column)
            for (int y = 0; y < sheetCell; ++y)
                for (int x = 0; x < sheetCell; ++x) {
                    uint8_t colour = pixelAt(sheet, column * sheetCell + x, row * sheetCell + y);
                    if (colour == colourSheetGround) continue;
                    putCellPixel(image, column, row, sheetCell, 3, x, y, palette[colour]);
                }
    return image;
}

// Mock-ups of two screens, put together the way the game draws them, to judge
// the data in place.
struct Screen {
    // Only a reference, so the game data must outlive the Screen; the picture beside it is the
    // Screen's own and can be drawn over freely.
    const GameData& data;
    Picture picture;

    void text8(std::string_view text, int column, int row)
    {
        int x = 8 * column, y = 8 * row;
        // Reading the characters as unsigned keeps codes above 127 from becoming negative indices
        // into the font.
        for (unsigned char code : text) {
            if (code == '\r') {
                x = 8 * column;
                y += 8;
                continue;
            }
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    uint8_t colour = data.font[static_cast<size_t>(code * 64 + r * 8 + c)];
                    if (colour == colourFontBody && code <= 122) colour = fontRowColours[static_cast<size_t>(r)];
                    // Colour 0 is written too, so a character, even a space, replaces whatever was
                    // in its cell.
                    setPixel(picture, x + c, y + r, colour);
                }
            x += 8;
        }
    }
    void glyph(int x, int y, int code, bool opaque)
    {
        // Code 'd' is 100, so g is 68: column 8, row 3, cut from x 128, y 48 of the sheet.
        int g = code - 32;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                uint8_t colour = pixelAt(data.glyphs, 16 * (g % 20) + c, 16 * (g / 20) + r);
                // Ground becomes colour 0, which an opaque glyph writes and any other leaves out
                // so that the picture shows through.
                if (colour == colourSheetGround) colour = 0;
                if (colour != 0 || opaque) setPixel(picture, x + c, y + r, colour);
            }
    }
    void text16(std::string_view text, int column, int row)
    {
        int x = 16 * column, y = 16 * row;
        for (unsigned char code : text) {
            if (code == '\r') {
                x = 16 * column;
                y += 16;
                continue;
            }
            glyph(x, y, code, true);
            x += 16;
        }
    }
};

// A screen as shown: text screens make colour 0 dark blue; waiting screens
// show the cycled colours at some point of the cycle (`cycleAt`, 0-81).
RgbImage onScreen(const Picture& picture, bool textScreen, int cycleAt)
{
    // A copy, so the changes for this one view do not reach the shared palette.
    Palette palette = gamePalette();
    if (textScreen) palette[0] = textScreenBlue;
    for (int k = 0; k <= cycleLast - cycleFirst; ++k)
        palette[static_cast<size_t>(cycleFirst + k)] = cycleColour(cycleAt + k);
    RgbImage image(screenWidth * 2, screenHeight * 2);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.put(x, y, palette[pixelAt(picture, x / 2, y / 2)]);
    return image;
}

RgbImage menuMockUp(const GameData& data)
{
    Screen screen{data, Picture{}};
    screen.text16("START NEW GAME\rCREDITS\rHELP\rSHOW HIGHSCORES\rEXIT TO DOS\rCONTINUE GAME", 3, 3);
    screen.text16("*", 2, 3);
    screen.text8("PILEDROP v1.0", 12, 3);
    screen.text8("        =Down   =Up     =Select", 0, 21);
    // Icons come after the text, whose opaque spaces would erase them. At y 164 the 16-pixel icon
    // is centred on the 8-pixel text line at y 168.
    screen.glyph(48, 164, 'd', false);
    screen.glyph(112, 164, '~', false);
    screen.glyph(160, 164, 'x', false);
    screen.glyph(176, 164, 'y', false);
    screen.glyph(176, 180, 'z', false);
    return onScreen(screen.picture, true, 30);
}

RgbImage helpMockUp(const GameData& data)
{
    Screen screen{data, Picture{}};
    screen.text16("HELP", 0, 0);
    screen.text8("KEYBOARD COMMANDS DURING THE GAME\r\r  =Move left    =Move right   =Rotate\r\r\r"
                 "      =Drop     =Main menu    =Change\r                               keyboard\r"
                 "                               commands\r  =Toggle sound FX on/off\r\r\r"
                 "Press K to rotate between four different\rkey settings.",
                 0, 4);
    screen.text8("  =Exit         =Prev page    =Next page", 0, 22);
    const std::pair<int, int> icons[] = {
        {55040, 'a'}, {55152, 'b'}, {55264, 'c'}, {14080, 'b'}, {14192, 'c'}, {14304, 'd'}, {21760, 't'},
        {21776, 'u'}, {21792, 'v'}, {21872, 'a'}, {21984, 'w'}, {29440, '{'},
    };
    // Offsets count pixels from the top-left corner, row by row: 55152 is 172 * 320 + 112, so the
    // icon goes to x 112, y 172.
    for (auto [offset, code] : icons) screen.glyph(offset % 320, offset / 320, code, false);
    screen.text8("=Start new game     =Cancel", 2, 16);
    screen.glyph(0, 124, '|', false);
    screen.glyph(152, 124, '}', false);
    // Fifteen glyphs of 16 pixels are 240 wide, so starting at x 40 centres the line.
    for (int k = 0; k < 15; ++k) screen.glyph(40 + 16 * k, 146, "***GAME OVER***"[k], false);
    return onScreen(screen.picture, true, 70);
}

RgbImage playMockUp(const GameData& data)
{
    Screen screen{data, data.playField};
    // A pile in the well, a falling piece, the preview and the panel as in play.
    static const char* pile[18] = {
        "..........", "..........", "....7777..", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "..........", "......c...",
        "......2...", ".....22.e.", "1....3d.ee", "11..3335ee", "e1.66.455e", "e1466e4445",
    };
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 10; ++c) {
            char cell = pile[r][c];
            // Digits stand for their own tile code and letters continue from 10, so 'c' is the
            // missile, 12, and 'e' the filler, 14. Empty cells are drawn as well, which covers the
            // tiles stored in the well's top two rows.
            int code = cell == '.' ? 0 : (cell >= 'a' ? 10 + cell - 'a' : cell - '0');
            drawBlockTile(screen.picture, code, 110 + 10 * c, 10 + 10 * r);
        }
    screen.text8("   12345", 3, 3);
    screen.text8(" 12", 8, 7);
    screen.text8("  3", 8, 11);
    screen.text8("  987654", 3, 15);
    const int preview[8] = {0, 6, 6, 0, 6, 6, 0, 0};
    // Two rows of four tiles fill x 47-86, y 158-177 of the preview box.
    for (int k = 0; k < 8; ++k) drawBlockTile(screen.picture, preview[k], 47 + 10 * (k % 4), 158 + 10 * (k / 4));
    const int marks[7] = {1, 1, 1, 1, 2, 2, 1};
    // Each mark is two pixels high with a one-pixel gap, so seven span y 158-177, level with the
    // preview.
    for (int i = 0; i < 7; ++i) {
        uint8_t colour = marks[i] == 2 ? colourMarkLit : colourMarkDim;
        setPixel(screen.picture, 45, 158 + 3 * i, colour);
        setPixel(screen.picture, 45, 159 + 3 * i, colour);
    }
    for (int m = 0; m < 3; ++m)
        for (int g = 0; g < 2; ++g) setPixel(screen.picture, 234 + m, 117 + g, colourMarkLit);
    return onScreen(screen.picture, false, 0);
}

}  // namespace

bool writePreviews(const GameData& data, const std::string& folder, std::string& problem)
{
    const std::pair<const char*, RgbImage> views[] = {
        {"PTITLE.png", enlarged(data.title, 2)},
        {"QOL20M.png", enlarged(data.playField, 2)},
        {"FONTS16.png", sheetView(data.glyphs)},
        {"PILEDROP-FNT.png", fontView(data.font)},
        {"mock-menu.png", menuMockUp(data)},
        {"mock-help.png", helpMockUp(data)},
        {"mock-play.png", playMockUp(data)},
    };
    // Stops at the first file that fails and names it in `problem`; those written before it stay
    // in the folder.
    for (const auto& [name, image] : views) {
        std::string path = folder + "/" + name;
        if (!writePng(path, image)) {
            problem = "cannot write " + path;
            return false;
        }
    }
    return true;
}
