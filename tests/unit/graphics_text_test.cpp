// The 8 x 8 font, the 16 x 16 glyph sheet and the drawing of screen texts.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/text.h"
#include "pc/files.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

constexpr uint8_t screenFill = 200;

// Every font glyph n (and sheet glyph for code n) has pixel 0 of colour 0
// and all its other pixels of colour n + 1, so a cell shows which glyph it
// holds and whether its colour 0 was painted.
class TextTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        allocateBuffersForTest();
        for (uint16_t n = 0; n < fontGlyphCount; ++n) {
            std::fill_n(buffers.fontBuffer + 64 * n, 64, static_cast<uint8_t>(n + 1));
            buffers.fontBuffer[64 * n] = 0;
        }
        // The spare bytes after the font must never be drawn.
        std::fill(buffers.fontBuffer + fontFileBytes, buffers.fontBuffer + fontBufferBytes, 77);
        for (uint16_t g = 0; g < glyphCount; ++g) {
            std::fill_n(buffers.glyphBuffer + 256 * g, 256, static_cast<uint8_t>(g + 32 + 1));
            buffers.glyphBuffer[256 * g] = 0;
        }
        std::fill(buffers.glyphBuffer + 25600, buffers.glyphBuffer + glyphBufferBytes, 77);
        std::fill_n(video.frameBuffer.begin(), 64000, screenFill);
    }
    // Pixel (x, y) of the cell (column, row) for cells of `size` pixels.
    static uint8_t cellPixel(int size, int column, int row, int x = 1, int y = 1) {
        return video.frameBuffer[320 * (size * row + y) + size * column + x];
    }
};

TEST_F(TextTest, Text8LinesBreaksAndEnd) {
    drawText8("AB\r\rC$D", 2, 1);

    EXPECT_EQ(cellPixel(8, 2, 1), 'A' + 1);
    EXPECT_EQ(cellPixel(8, 2, 1, 0, 0), 0);  // colour 0 is painted too
    EXPECT_EQ(cellPixel(8, 3, 1, 7, 7), 'B' + 1);
    EXPECT_EQ(cellPixel(8, 4, 1), screenFill);
    EXPECT_EQ(cellPixel(8, 2, 2), screenFill);  // two CRs leave one empty line
    EXPECT_EQ(cellPixel(8, 2, 3), 'C' + 1);     // back at the starting column
    EXPECT_EQ(cellPixel(8, 3, 3), screenFill);  // nothing after '$'

    const auto before = video.frameBuffer;
    drawText8("$", 0, 0);
    EXPECT_EQ(video.frameBuffer, before);
}

TEST_F(TextTest, TextWithoutDollarEndsWithItsBytes) {
    // Exactly two bytes on the heap: reading a third would be caught.
    auto bytes = std::make_unique<char[]>(2);
    bytes[0] = 'X';
    bytes[1] = 'Y';
    drawText8(std::string_view(bytes.get(), 2), 0, 0);
    drawText16(std::string_view(bytes.get(), 2), 0, 2);

    EXPECT_EQ(cellPixel(8, 1, 0), 'Y' + 1);
    EXPECT_EQ(cellPixel(8, 2, 0), screenFill);
    EXPECT_EQ(cellPixel(16, 1, 2), 'Y' + 1);
    EXPECT_EQ(cellPixel(16, 2, 2), screenFill);
}

TEST_F(TextTest, Text16IsOpaqueAndGlyphIsTransparent) {
    drawText16("A\rB$", 1, 1);
    drawGlyph(320 * 100 + 40, 'A');

    EXPECT_EQ(cellPixel(16, 1, 1, 15, 15), 'A' + 1);
    EXPECT_EQ(cellPixel(16, 1, 1, 0, 0), 0);
    EXPECT_EQ(cellPixel(16, 1, 2), 'B' + 1);
    EXPECT_EQ(video.frameBuffer[320 * 100 + 40], screenFill);  // colour 0 skipped
    EXPECT_EQ(video.frameBuffer[320 * 115 + 55], 'A' + 1);
}

TEST_F(TextTest, CodesOutsideAFontAreBlankCells) {
    struct Case {
        const char* what;
        int size;
        uint8_t code;
    };
    const Case cases[] = {
        {"8x8 first past the font", 8, 126},
        {"8x8 high byte", 8, 255},
        {"16x16 below the sheet", 16, 31},
        {"16x16 control byte", 16, 0},
        {"16x16 first past the sheet", 16, 132},
        {"16x16 high byte", 16, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill_n(video.frameBuffer.begin(), 64000, screenFill);
        const std::string textBytes{static_cast<char>(c.code), 'A', '$'};
        if (c.size == 8) {
            drawText8(textBytes, 0, 0);
        } else {
            drawText16(textBytes, 0, 0);
        }
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) ASSERT_EQ(cellPixel(c.size, 0, 0, x, y), 0);
        }
        EXPECT_EQ(cellPixel(c.size, 1, 0), 'A' + 1);  // the next cell is where it belongs

        const auto before = video.frameBuffer;
        if (c.size == 16) {
            drawGlyph(0, c.code);
            EXPECT_EQ(video.frameBuffer, before);
        }
    }
}

TEST_F(TextTest, LoadFontRecoloursOnlyColour15InTheFirst123Glyphs) {
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    files.dataDirs = {dir};
    files.dataFiles = {"PILEDROP.FNT"};
    EXPECT_EQ(loadFont(), 1);

    std::string font(fontFileBytes, '\0');
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = i % 3 == 0 ? 15 : i % 3 == 1 ? 14 : 0;
    writeFile(dir + "/PILEDROP.FNT", font);
    ASSERT_EQ(loadFont(), 0);

    for (uint16_t g = 0; g < fontGlyphCount; ++g) {
        for (int i = 0; i < 64; ++i) {
            const std::size_t at = 64u * g + i;
            const uint8_t expected = font[at] != 15 ? font[at] : g < 123 ? fontRowColours[i / 8] : 15;
            ASSERT_EQ(buffers.fontBuffer[at], expected) << "glyph " << g << " byte " << i;
        }
    }
}

TEST_F(TextTest, CaptureGlyphsCutsTheSheetAndDropsItsBackground) {
    std::fill_n(video.frameBuffer.begin(), 64000, glyphSheetBackground);
    for (int g = 0; g < 100; ++g) {
        const int cell = 5120 * (g / 20) + 16 * (g % 20);
        video.frameBuffer[cell + 320 * 3 + 5] = static_cast<uint8_t>(100 + g);
    }

    captureGlyphs();

    for (int g = 0; g < 100; ++g) {
        const uint8_t* glyph = buffers.glyphBuffer + 256 * g;
        ASSERT_EQ(glyph[16 * 3 + 5], 100 + g) << g;
        ASSERT_EQ(std::count(glyph, glyph + 256, 0), 255) << g;
    }
}

}  // namespace
