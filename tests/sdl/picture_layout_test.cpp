// Where the picture goes in the window and how window pixels sample it: the
// 4:3 shape centred on bars, and hard pixel edges with at most one blended
// window pixel at each seam between two source pixels.
#include <gtest/gtest.h>

#include "sys/sdl/video/picture_layout.h"

TEST(SdlPictureLayout, PictureKeepsFourToThreeCentred) {
    struct Case {
        int w, h;
        PictureRect expected;
    };
    const Case cases[] = {
        {1280, 960, {0, 0, 1280, 960}},     // the first window at four times
        {1920, 1080, {240, 0, 1440, 1080}}, // full screen on a wide desktop: bars left and right
        {800, 1000, {0, 200, 800, 600}},    // a tall window: bars above and below
        {320, 240, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const PictureRect r = pictureRect(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(SdlPictureLayout, SourcePixelsKeepHardEdges) {
    struct Case {
        int output, source;
    };
    // Columns at four times exactly, rows at 4.8 (the 1.2 tall pixels), and
    // sizes a resized or full-screen window gives, down to two window pixels
    // a source pixel (below that no edge can stay hard).
    const Case cases[] = {{1280, 320}, {960, 200}, {1080, 200}, {1440, 320}, {637, 320}, {400, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output << " from " << c.source);
        const std::vector<Tap> taps = pictureTaps(c.output, c.source);
        ASSERT_EQ(taps.size(), static_cast<std::size_t>(c.output));
        EXPECT_EQ(taps.front().first, 0);
        EXPECT_EQ(taps.back().first, c.source - 1);
        std::vector<int> pure(static_cast<std::size_t>(c.source), 0);
        int blendsAtSeam = 0;
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const Tap& t = taps[i];
            ASSERT_LT(t.weight, 256);
            if (i > 0) {
                ASSERT_GE(t.first, taps[i - 1].first);  // in order, nothing skipped back
            }
            if (t.weight == 0) {
                ++pure[t.first];
                blendsAtSeam = 0;
            } else {
                EXPECT_EQ(t.second, t.first + 1);
                EXPECT_EQ(++blendsAtSeam, 1) << "two blended pixels in a row at " << i;
            }
        }
        // Every source pixel shows, each about output / source times.
        const double each = static_cast<double>(c.output) / c.source;
        for (int s = 0; s < c.source; ++s) {
            EXPECT_GE(pure[s], static_cast<int>(each) - 1) << "source " << s;
            EXPECT_LE(pure[s], static_cast<int>(each) + 1) << "source " << s;
        }
    }
}
