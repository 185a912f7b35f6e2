// The PCX coder: exact sizes, standard layout, and runs that standard readers
// decode to the same pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "palette.h"
#include "pcx.h"

namespace {

// A picture with flat areas, long runs, single pixels, and colours 192 and
// above (which a standard reader would take as run counts if written bare).
Picture fixture()
{
    Picture p;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            uint8_t colour = 0;
            if (y % 7 == 0) colour = static_cast<uint8_t>((x * 37 + y) % 256);  // noisy lines
            else if (x > 100 && x < 230) colour = static_cast<uint8_t>(190 + (x / 9) % 6);
            else if (x == 50) colour = 255;
            setPixel(p, x, y, colour);
        }
    return p;
}

uint16_t word(const std::vector<uint8_t>& f, size_t at) { return static_cast<uint16_t>(f[at] | (f[at + 1] << 8)); }

// Decodes as a standard reader does, line by line; fails the test if a run
// crosses the end of a line or the data ends early.
std::vector<uint8_t> decodeStandard(const std::vector<uint8_t>& file, size_t& pixelEnd)
{
    std::vector<uint8_t> pixels;
    size_t at = pcxHeaderBytes;
    for (int y = 0; y < screenHeight; ++y) {
        int x = 0;
        while (x < screenWidth) {
            if (at >= file.size()) {
                ADD_FAILURE() << "data ends inside line " << y;
                return pixels;
            }
            uint8_t b = file[at++];
            int count = 1;
            if ((b & 0xC0) == 0xC0) {
                count = b & 0x3F;
                b = file[at++];
            }
            if (x + count > screenWidth) {
                ADD_FAILURE() << "run crosses the end of line " << y;
                return pixels;
            }
            pixels.insert(pixels.end(), static_cast<size_t>(count), b);
            x += count;
        }
    }
    pixelEnd = at;
    return pixels;
}

}  // namespace

TEST(PcxCoding, AnySizeFromTheSmallestUpIsReachedExactly)
{
    Picture picture = fixture();
    const Palette& palette = gamePalette();
    size_t smallest = smallestPcxSize(picture);
    for (size_t extra : {0u, 1u, 2u, 3u, 977u, 20000u}) {
        SCOPED_TRACE(extra);
        std::vector<uint8_t> file = encodePcx(picture, palette, smallest + extra);
        ASSERT_EQ(file.size(), smallest + extra);

        EXPECT_EQ(file[0], 10);
        EXPECT_EQ(file[1], 5);
        EXPECT_EQ(file[2], 1);
        EXPECT_EQ(file[3], 8);
        EXPECT_EQ(word(file, 4), 0);
        EXPECT_EQ(word(file, 6), 0);
        EXPECT_EQ(word(file, 8), 319);
        EXPECT_EQ(word(file, 10), 199);
        EXPECT_EQ(file[65], 1);
        EXPECT_EQ(word(file, 66), 320);
        EXPECT_EQ(word(file, 68), 1);

        size_t pixelEnd = 0;
        EXPECT_EQ(decodeStandard(file, pixelEnd), picture.pixels);
        ASSERT_EQ(pixelEnd + 1 + pcxPaletteBytes, file.size());
        EXPECT_EQ(file[pixelEnd], 12);
        for (size_t c = 0; c < 256; ++c) {
            // The game divides each byte by 4 and must get its colour back.
            EXPECT_EQ(file[pixelEnd + 1 + 3 * c] / 4, palette[c].r);
            EXPECT_EQ(file[pixelEnd + 2 + 3 * c] / 4, palette[c].g);
            EXPECT_EQ(file[pixelEnd + 3 + 3 * c] / 4, palette[c].b);
        }
    }
}

TEST(PcxCoding, RefusesASizeBelowTheSmallest)
{
    Picture picture = fixture();
    EXPECT_TRUE(encodePcx(picture, gamePalette(), smallestPcxSize(picture) - 1).empty());
}
