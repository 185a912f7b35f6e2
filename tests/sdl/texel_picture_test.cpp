// The picture as the graphics card's texture is given it: after any run of
// changes (pixels, colours, both, nothing), the texels are exactly the
// frame through its colours, and the rows given to send hold every texel
// that changed.
#include <gtest/gtest.h>

#include <random>

#include "sys/sdl/video/texel_picture.h"

TEST(TexelPicture, ConvertingOnlyTheChangesGivesTheWholeFrame) {
    std::mt19937 rng(3);
    std::vector<uint8_t> pixels(screenBytes);
    std::array<uint32_t, 256> colours{};
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(rng() % 200);
    for (uint32_t& c : colours) c = rng();
    TexelPicture picture;
    const TexelPicture::Band first = picture.update(pixels.data(), colours, false);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.rows, screenHeight) << "the first frame is sent whole";

    for (int round = 0; round < 40; ++round) {
        switch (round % 4) {
            case 0:  // a tile somewhere
            {
                const int x0 = static_cast<int>(rng() % 310), y0 = static_cast<int>(rng() % 190);
                const auto c = static_cast<uint8_t>(rng());
                for (int y = y0; y < y0 + 10; ++y)
                    for (int x = x0; x < x0 + 10; ++x) pixels[static_cast<std::size_t>(y) * 320 + x] = c;
                break;
            }
            case 1:  // a colour used only in a few rows, and one used nowhere
                for (int x = 0; x < 5; ++x) pixels[static_cast<std::size_t>(120 + round) * 320 + 7 * x] = 250;
                colours[250] = rng();
                colours[251] = rng();
                break;
            case 2:  // colours and pixels at once
                colours[rng() % 200] = rng();
                pixels[rng() % screenBytes] = static_cast<uint8_t>(rng());
                break;
            default:  // nothing
                break;
        }
        const std::vector<uint32_t> before(picture.texels(), picture.texels() + screenBytes);
        const TexelPicture::Band band = picture.update(pixels.data(), colours, false);
        EXPECT_TRUE(picture.shows(pixels.data(), colours));
        if (round % 4 == 3) {
            EXPECT_EQ(band.rows, 0) << "nothing changed, nothing to send";
        }
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * screenWidth + x;
                ASSERT_EQ(picture.texels()[at], colours[pixels[at]]) << "round " << round << " at " << x << "," << y;
                if (picture.texels()[at] != before[at]) {
                    ASSERT_TRUE(y >= band.top && y < band.top + band.rows) << "round " << round << ": row " << y;
                }
            }
    }
    EXPECT_FALSE(picture.shows(pixels.data(), std::array<uint32_t, 256>{}));
}
