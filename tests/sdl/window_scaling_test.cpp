// Integer scaling's whole blocks, the screenshot's picture at 1280 x 960,
// and the screenshot names.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "sys/sdl/video/screenshot_picture.h"
#include "sys/sdl/video/window_scaling.h"

TEST(SdlWindowScaling, IntegerScalingDrawsWholeBlocksNearTheMonitorsShape) {
    struct Case {
        int w, h, sourceW, sourceH;
        PictureRect expected;
    };
    const Case cases[] = {
        {1000, 800, 320, 200, {20, 0, 960, 800}},     // 3 x 4 blocks
        {1920, 1080, 320, 200, {320, 40, 1280, 1000}}, // 4 x 5
        {1600, 1200, 320, 200, {0, 0, 1600, 1200}},    // 5 x 6: exactly 4:3
        {320, 240, 320, 200, {0, 20, 320, 200}},       // 1 x 1
        {1280, 960, 640, 400, {0, 80, 1280, 800}},     // the text screen, 2 x 2
    };
    for (const Case& c : cases) {
        const PictureRect r = integerPictureRect(c.w, c.h, c.sourceW, c.sourceH);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
        const double shape = static_cast<double>(r.width) / r.height;
        EXPECT_LT(std::abs(shape - 4.0 / 3.0), 0.3) << c.w << "x" << c.h;
    }
    // Too small for whole blocks: integer falls back to fit.
    const PictureRect small = scaledPictureRect(400, 300, 640, 400, portoptions::Scaling::integer);
    EXPECT_EQ(small.width, 400);
    EXPECT_EQ(small.height, 300);
    const PictureRect fit = scaledPictureRect(1000, 800, 320, 200, portoptions::Scaling::fit);
    EXPECT_EQ(fit.width, 1000);
    EXPECT_EQ(fit.height, 750);
}

TEST(SdlScreenshot, ThePictureIsEnlargedWithHardEdgesToFourToThree) {
    // Vertical stripes two pixels wide, alternating black and white rows.
    std::array<uint8_t, 320 * 200> pixels{};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<uint8_t>((x / 2 + y) % 2);
    const uint8_t colours[2][3] = {{0, 0, 0}, {255, 255, 255}};
    const std::vector<uint8_t> rgb = scaledPicture(pixels.data(), 320, 200, colours, screenshotWidth, screenshotHeight);
    ASSERT_EQ(rgb.size(), 1280u * 960u * 3u);
    // Across, four window pixels to a source pixel exactly: only black and white.
    std::set<int> across;
    for (int x = 0; x < 1280; ++x) across.insert(rgb[static_cast<std::size_t>(x) * 3]);
    EXPECT_EQ(across, (std::set<int>{0, 255}));
    // Down, 4.8 rows a source row: a blended row only at the seams.
    int blended = 0;
    for (int y = 0; y < 960; ++y) {
        const uint8_t v = rgb[static_cast<std::size_t>(y) * 1280 * 3];
        blended += v != 0 && v != 255;
    }
    EXPECT_LE(blended, 200);
}

TEST(SdlScreenshot, NamesAreNumberedInFourDigits) {
    EXPECT_EQ(screenshotName(1), "piledrop-0001.png");
    EXPECT_EQ(screenshotName(9999), "piledrop-9999.png");
}
