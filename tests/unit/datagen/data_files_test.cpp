// The files the generator writes: reproducible, at the sizes the game reads,
// decoded alike by standard readers, and holding what the game takes from
// them in the places it takes it from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "datagen.h"
#include "font8.h"
#include "glyph_sheet.h"
#include "graphics/picture_sizes.h"
#include "palette.h"
#include "play_field.h"

namespace {

std::string makeTempFolder()
{
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string; a null
    // result becomes an empty path.
    std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-datagen-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// A path as one shell word.
std::string shellWord(const std::string& path)
{
    // Nothing is special to the shell inside single quotes except the quote itself, which closes
    // the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty vector, so a missing data file shows up as a
// mismatch of bytes or size in the test that asked for it.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data files, written once by the generator program for all tests.
class DataFiles : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The exit status is only stored here; SetUp
    // then checks it ahead of every test, so a failed generator stops them all instead of leaving
    // them to read missing files.
    static void SetUpTestSuite()
    {
        folder = new std::string(makeTempFolder());
        std::string command = shellWord(PILEDROP_DATAGEN_PATH) + " " + shellWord(*folder);
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(*folder);
        delete folder;
    }
    void SetUp() override { ASSERT_EQ(status, 0); }
    static std::string path(const std::string& name) { return *folder + "/" + name; }

    static std::string* folder;
    static int status;
    // Drawn again in this process for each test, since the framework builds a new fixture object
    // per test. It is the reference that the generator's files are held against.
    const GameData data = drawGameData();
};
std::string* DataFiles::folder = nullptr;
// Starts as a failure, so SetUp passes only once the generator has run and returned 0.
int DataFiles::status = -1;

// Ties a file name to its expected length and to the member of GameData it was drawn from;
// data.*c.picture picks that picture.
struct PictureCase {
    const char* name;
    size_t size;
    Picture GameData::*picture;
};
const PictureCase pictureCases[] = {
    {"PTITLE.PCX", titlePictureBytes, &GameData::title},
    {"QOL20M.PCX", playFieldPictureBytes, &GameData::playField},
    {"FONTS16.PCX", glyphPictureBytes, &GameData::glyphs},
};

// Reads a binary PPM (P6, maxval 255) as a reader program wrote it.
bool readPpm(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgb)
{
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Empty or broken output leaves magic or maxval unset and is refused here, before width and
    // height are used to size the buffer.
    if (magic != "P6" || maxval != 255) return false;
    // Exactly one whitespace byte stands between maxval and the pixels. Skipping whitespace in
    // general would also swallow leading colour bytes that happen to be 10 or 32.
    in.get();
    rgb.resize(static_cast<size_t>(width * height * 3));
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return in.gcount() == static_cast<std::streamsize>(rgb.size());
}

// Collects standard output until the command closes it. The exit status is dropped: a command that
// fails gives empty or short output, which readPpm turns down.
std::string runCapture(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The weights add up to 1, so the result keeps the palette's own scale of 0 to 63 per channel, and
// the thresholds in the tests are on that scale.
double luminance(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Cells run row by row from the space, code 32. With 20 columns, 'A' (65) is cell 33, which is
// column 13 of row 1. x and y count from the cell's top left corner.
uint8_t sheetPixel(const Picture& sheet, int code, int x, int y)
{
    int g = code - 32;
    return pixelAt(sheet, sheetCell * (g % sheetColumns) + x, sheetCell * (g / sheetColumns) + y);
}

}  // namespace

// Compares three results: the fixture's run, a second run into another folder, and the bytes coded
// in this process. Output that varied from run to run, or a program that differed from the code
// linked here, would show.
TEST_F(DataFiles, RunsAgainToTheSameBytesAtTheSizesTheGameReads)
{
    std::string again = makeTempFolder();
    ASSERT_EQ(std::system((shellWord(PILEDROP_DATAGEN_PATH) + " " + shellWord(again)).c_str()), 0);
    std::string problem;
    std::vector<DataFile> inMemory = codeGameData(data, problem);
    // Stop here on a problem, because the loop below would compare nothing if the list came back
    // empty.
    ASSERT_EQ(problem, "");
    for (const DataFile& file : inMemory) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(readBytes(path(file.name)), file.bytes);
        EXPECT_EQ(readBytes(again + "/" + file.name), file.bytes);
    }
    std::filesystem::remove_all(again);

    for (const PictureCase& c : pictureCases) EXPECT_EQ(readBytes(path(c.name)).size(), c.size) << c.name;
    // 126 characters of 8 x 8 pixels, one byte each: 126 * 64 = 8064.
    EXPECT_EQ(readBytes(path("PILEDROP.FNT")).size(), 8064u);
}

TEST_F(DataFiles, StandardReadersSeeTheDrawnPictures)
{
    const Palette& palette = gamePalette();
    // Each command must write a PPM to standard output, as runCapture reads only that. The %s
    // takes a path already quoted by shellWord.
    const std::pair<const char*, const char*> readers[] = {
        {"pcxtoppm", "pcxtoppm %s 2>/dev/null"},
        {"convert", "convert %s ppm:- 2>/dev/null"},
    };
    for (auto [reader, format] : readers) {
        // A missing reader fails the test rather than skipping it, so a pass means that both
        // programs have decoded the pictures.
        ASSERT_EQ(std::system((std::string("command -v ") + reader + " >/dev/null").c_str()), 0)
            << reader << " is not installed (packages netpbm, imagemagick)";
        for (const PictureCase& c : pictureCases) {
            SCOPED_TRACE(std::string(reader) + " " + c.name);
            char command[512];
            std::snprintf(command, sizeof command, format, shellWord(path(c.name)).c_str());
            int width = 0, height = 0;
            std::vector<uint8_t> rgb;
            ASSERT_TRUE(readPpm(runCapture(command), width, height, rgb));
            ASSERT_EQ(width, 320);
            ASSERT_EQ(height, 200);
            const Picture& drawn = data.*c.picture;
            // Mismatches are counted and reported once, as one picture has 64000 pixels and a
            // shifted row could otherwise print thousands of failures.
            int wrong = 0;
            for (size_t i = 0; i < drawn.pixels.size(); ++i) {
                Rgb colour = palette[drawn.pixels[i]];
                // The palette has 6-bit channels and the readers give 8-bit ones. Dividing by 4
                // drops the low bits, so it doesn't matter how a reader widens them: 63 may come
                // back as 252 or 255, and both give 63.
                if (rgb[3 * i] / 4 != colour.r || rgb[3 * i + 1] / 4 != colour.g || rgb[3 * i + 2] / 4 != colour.b)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(DataFiles, GlyphCellsStandOnColourElevenWhichNoGlyphUses)
{
    const Picture& sheet = data.glyphs;
    // 100 cells, codes 32 to 131. Those for the space and for 127 to 131 must stay blank.
    for (int code = 32; code < 132; ++code) {
        SCOPED_TRACE(code);
        int ink = 0;
        for (int y = 0; y < sheetCell; ++y)
            for (int x = 0; x < sheetCell; ++x)
                if (sheetPixel(sheet, code, x, y) != colourSheetGround) ++ink;
        bool drawn = code >= 33 && code <= 126;
        EXPECT_EQ(ink > 0, drawn);
    }
    // Nothing of colour 11 (nor 0, which would turn transparent) inside a
    // glyph: drawn on another ground, the sheet differs exactly where it
    // shows its ground.
    const uint8_t otherGround = 200;
    // On the sheet alone, a glyph pixel of colour 11 looks the same as the ground. Drawn on 200 it
    // would still be 11 and be caught below, while a glyph pixel of 200 would be taken for ground
    // and fail the comparison with the sheet.
    Picture onOther = glyphSheet(otherGround);
    // The 100 cells of 16 x 16 pixels fill exactly these 80 rows of 320.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t ink = pixelAt(onOther, x, y);
            if (ink == otherGround) {
                EXPECT_EQ(pixelAt(sheet, x, y), colourSheetGround) << x << "," << y;
            } else {
                EXPECT_EQ(pixelAt(sheet, x, y), ink) << x << "," << y;
                EXPECT_NE(ink, colourSheetGround) << x << "," << y;
                EXPECT_NE(ink, 0) << x << "," << y;
            }
        }
    // The 16 x 16 letters shimmer: their bodies are in the cycled colours.
    for (int code : {'A', 'M', '0', '*'}) {
        int cycled = 0;
        for (int y = 0; y < sheetCell; ++y)
            for (int x = 0; x < sheetCell; ++x) {
                uint8_t colour = sheetPixel(sheet, code, x, y);
                if (colour >= cycleFirst && colour <= cycleLast) ++cycled;
            }
        // More than 30 of the cell's 256 pixels, so that a few stray ones in the cycled range are
        // not enough.
        EXPECT_GT(cycled, 30) << static_cast<char>(code);
    }
}

TEST_F(DataFiles, FontHoldsColourFifteenOnlyInLetterBodies)
{
    std::vector<uint8_t> font = readBytes(path("PILEDROP.FNT"));
    ASSERT_EQ(font.size(), 8064u);
    std::set<std::vector<uint8_t>> shapes;
    // Glyphs lie one after another without a header, 64 bytes each, so 'A' (65) starts at byte
    // 4160.
    for (int code = 0; code < 126; ++code) {
        SCOPED_TRACE(code);
        std::vector<uint8_t> glyph(font.begin() + code * 64, font.begin() + code * 64 + 64);
        int ink = 0;
        for (int i = 0; i < 64; ++i) {
            uint8_t colour = glyph[static_cast<size_t>(i)];
            if (colour == 0) continue;
            ++ink;
            // Codes up to 122 carry a single body colour in the file. The last three, 123 to 125,
            // already hold their final colours, one for each row of eight bytes: byte 19 is in row
            // 2.
            if (code <= 122) {
                EXPECT_EQ(colour, colourFontBody);
            } else {  // kept as stored: drawn in the row colours the others get
                EXPECT_EQ(colour, fontRowColours[static_cast<size_t>(i / 8)]);
            }
        }
        EXPECT_EQ(ink > 0, code > 32) << "printable characters need ink, the others none";
        if (code > 32) {
            // The set keeps each glyph's 64 bytes, and insert reports false when an earlier
            // character had the same ones. Blank glyphs are left out, as they are all alike.
            EXPECT_TRUE(shapes.insert(glyph).second) << "same shape as an earlier character";
        }
    }
}

TEST_F(DataFiles, PlayFieldHoldsTheTilesAndTheGroundsTheGameDrawsOn)
{
    const Picture& field = data.playField;
    const Palette& palette = gamePalette();

    // The 15 tiles, each its own picture; the seven pieces clearly coloured.
    std::set<std::vector<uint8_t>> tiles;
    // Whole tiles are compared pixel by pixel through the set, so two codes with the same picture
    // fail at the second one.
    for (int code = 0; code < blockTiles; ++code) {
        std::vector<uint8_t> tile;
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x) tile.push_back(pixelAt(field, tileX(code) + x, tileY(code) + y));
        EXPECT_TRUE(tiles.insert(tile).second) << "tile " << code << " repeats another";
    }
    std::set<std::tuple<int, int, int>> pieceColours;
    for (int code = 1; code <= 7; ++code) {
        Rgb centre = palette[pixelAt(field, tileX(code) + 5, tileY(code) + 5)];
        // Dividing by 16 leaves four steps per channel, so shades that fall in the same steps
        // count as one colour: 34 and 46 both become 2. Seven entries therefore mean pieces that
        // differ by more than a slight shade.
        pieceColours.insert({centre.r / 16, centre.g / 16, centre.b / 16});
    }
    EXPECT_EQ(pieceColours.size(), 7u);
    Rgb filler = palette[pixelAt(field, tileX(14) + 6, tileY(14) + 7)];
    EXPECT_TRUE(filler.r > filler.g && filler.g > filler.b) << "filler is brown";
    EXPECT_LT(luminance(palette[pixelAt(field, tileX(0) + 5, tileY(0) + 5)]), 8.0) << "empty well is dark";

    // Colour 0 wherever the game writes numbers, the preview and the marks.
    struct Area {
        int x, y, w, h;
    };
    const Area grounds[] = {
        {24, 24, 64, 8}, {64, 56, 24, 8}, {64, 88, 24, 8}, {24, 120, 64, 8},  // score, lines, level, best
        {45, 158, 1, 20}, {47, 158, 40, 20},                                  // marks, preview box
        {234, 114, 3, 8},                                                     // key-set marker
    };
    // The far edges are exclusive: {24, 24, 64, 8} covers x 24 to 87 and y 24 to 31.
    for (const Area& a : grounds)
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) EXPECT_EQ(pixelAt(field, x, y), colourField) << x << "," << y;
}

TEST(Palette, ColoursUsedByNumberReadWhereTheyAreShown)
{
    const Palette& palette = gamePalette();
    const Rgb textScreenGround = {0, 0, 40};
    // Lit and unlit marks, on their colour-0 ground.
    double lit = luminance(palette[colourMarkLit]), dim = luminance(palette[colourMarkDim]);
    double ground = luminance(palette[colourField]);
    // The ratio relies on the next check to mean anything: dim has to be above 5 even on a black
    // ground, which puts lit above 12.5. Two nearly black marks could not pass both.
    EXPECT_GT(lit, 2.5 * dim);
    EXPECT_GT(dim, ground + 5);
    // Every row of the 8 x 8 letters stands out on dark blue and on colour 0.
    for (uint8_t row : fontRowColours) {
        // The dark blue has a luminance of 0.114 * 40 = 4.56, so each row colour must exceed 29.56
        // on the scale of 63.
        EXPECT_GT(luminance(palette[row]), luminance(textScreenGround) + 25) << int(row);
        EXPECT_GT(luminance(palette[row]), ground + 25) << int(row);
    }
    // The sheet's ground colour is used nowhere else in the palette.
    const Rgb& key = palette[colourSheetGround];
    // Compares the colours themselves, because two palette numbers can hold the same red, green
    // and blue.
    for (size_t c = 0; c < 256; ++c) {
        const Rgb& other = palette[c];
        if (c != colourSheetGround) {
            EXPECT_FALSE(other.r == key.r && other.g == key.g && other.b == key.b) << c;
        }
    }
}

TEST_F(DataFiles, ReadmeIsPlainEightyColumnTextWithEveryMessage)
{
    std::vector<uint8_t> bytes = readBytes(path("README.TXT"));
    std::string text(bytes.begin(), bytes.end());
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that a byte above 127 is reported as, say, 233 and not as a negative number
        // where char is signed.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            // Guards the look at the next byte; a CR that ends the text fails here.
            ASSERT_LT(i + 1, text.size());
            EXPECT_EQ(text[i + 1], '\n') << "CR without LF at " << i;
            continue;
        }
        if (c == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << "LF without CR at " << i;
            column = 0;
            continue;
        }
        // Tabs fail as well: each accepted byte takes one column, which keeps the count below
        // exact.
        EXPECT_TRUE(c >= 32 && c < 127) << "byte " << int(c) << " at " << i;
        // At most 79 characters to a line, with CR and LF not counted; the 80th is the first to
        // fail.
        EXPECT_LT(++column, 80u) << "line too long at " << i;
    }
    // An empty or one-byte text must stop here, since size() - 2 would wrap round and substr would
    // throw. A README that could not be read ends up here too.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    const char* messages[] = {
        " 1  Not enough memory",          " 2  VGA video card not detected", " 4  Unable to load PILEDROP.FNT",
        " 5  Unable to load PTITLE.PCX",  " 6  Unable to load QOL20M.PCX",   " 7  Unable to load FONTS16.PCX",
        " 8  Unable to save PILEDROP.CFG", " 9  Unable to save PILEDROP.HI1", "10  Unable to save PILEDROP.HI2",
        "11  Unable to load PILEDROP.HI1", "12  Unable to load PILEDROP.HI2", "13  Unable to load PILEDROP.CFG",
    };
    // The match is exact, including the number padded to two places and the two spaces after it,
    // so a message may not be broken across lines.
    for (const char* message : messages) EXPECT_NE(text.find(message), std::string::npos) << message;

    // What holds on Linux and in the browser: where the files are, the
    // window's keys, options and flags, the browser version, and advice
    // that works there.
    const char* truths[] = {
        "~/.local/share/piledrop", "$XDG_DATA_HOME", "/usr/share/piledrop", "/usr/share/doc/piledrop/README.TXT",
        "F11", "Alt+Enter", "F12", "xdg-user-dir PICTURES", "1280 x\r\n960",
        "~/.config/piledrop/piledrop.ini", "$XDG_CONFIG_HOME", "--fullscreen", "--window WxH",
        "--scale fit|integer", "--volume N", "--help", "--version", "scale = fit", "volume = 100",
        "pause_on_focus_loss", "controllers", "closing the window", "http://127.0.0.1:8080/piledrop.html",
        "ls -l", "chmod u+rw", "never writes over it",
        // recorded games: where the last one is, how to keep, watch and share one
        "~/.local/share/piledrop/last", "--record mygame.pdr", "--replay last", "--replay mygame.pdr",
        "send its\r\nfile", "Download the last game", "Watch a\r\nreplay file",
        // and on Windows
        "piledrop.exe", "%APPDATA%\\piledrop\\piledrop.ini", "Pictures folder", "read-only attribute",
        "%LOCALAPPDATA%\\piledrop\\last", "piledrop.exe --replay last",
    };
    // Phrases with \r\n in them fix where the README breaks its line, so wrapping that paragraph
    // anew means changing the list as well.
    for (const char* truth : truths) EXPECT_NE(text.find(truth), std::string::npos) << truth;
    // DOS advice that leads a player astray here.
    for (const char* astray : {"conventional memory", "Start the game from\r\nits own folder", "write-protected"}) {
        EXPECT_EQ(text.find(astray), std::string::npos) << astray;
    }
}
