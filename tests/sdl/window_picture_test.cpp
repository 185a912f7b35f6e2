// The processor-drawn picture: after any run of changes (pixels, colour
// registers, both), the window drawn bit by bit must hold exactly what one
// whole drawing of the same frame holds, and every window pixel that changed
// must lie in a rectangle it gives for sending; at window sizes that enlarge
// by whole numbers (four times and three times the width, the ways with no
// seams between columns), by fractions, with bars at the sides, and not at all.
#include <gtest/gtest.h>

#include <random>

#include "sys/sdl/video/window_picture.h"

namespace {

struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(screenBytes);
    std::array<uint32_t, 256> colours{};
};

struct Window {
    int width, height;
    std::vector<uint32_t> pixels;
    Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xDEADBEEF) {}
};

std::vector<changes::Rect> drawInto(WindowPicture& picture, Window& window, const Frame& frame, bool whole) {
    return picture.draw(window.pixels.data(), static_cast<std::size_t>(window.width), frame.pixels.data(),
                        frame.colours, whole);
}

// Rounds of each kind of change; colour cycling several times running, as
// on the menu, where each frame changes the same colours.
void change(Frame& frame, std::mt19937& rng, int round) {
    constexpr int kinds[] = {0, 1, 1, 1, 2, 3};
    switch (kinds[round % 6]) {
        case 0:  // a tile somewhere
        {
            const int x0 = static_cast<int>(rng() % 310), y0 = static_cast<int>(rng() % 190);
            const auto c = static_cast<uint8_t>(rng());
            for (int y = y0; y < y0 + 10; ++y)
                for (int x = x0; x < x0 + 10; ++x) frame.pixels[static_cast<std::size_t>(y) * 320 + x] = c;
            break;
        }
        case 1:  // a few colours cycle (now and then only some of them, or all but one)
        {
            const int cycled = round % 6 == 1 ? 7 : round % 6 == 3 ? 13 : 14;
            for (int k = 0; k < cycled; ++k) frame.colours[239 + k] = rng() & 0xFFFFFF;
            break;
        }
        case 2:  // scattered pixels, at the edges too
            for (int i = 0; i < 20; ++i) frame.pixels[rng() % screenBytes] = static_cast<uint8_t>(rng());
            frame.pixels[0] = static_cast<uint8_t>(rng());
            frame.pixels[screenBytes - 1] = static_cast<uint8_t>(rng());
            break;
        default:  // nothing at all
            break;
    }
}

}  // namespace

TEST(WindowPicture, DrawingOnlyTheChangesGivesTheWholePicture) {
    const int sizes[][2] = {{1280, 960}, {960, 720}, {1400, 960}, {643, 411}, {320, 240}, {1920, 1080}, {320, 200}};
    for (const auto& size : sizes) {
        std::mt19937 rng(5);
        Window window(size[0], size[1]);
        const PictureRect dest = pictureRect(size[0], size[1]);
        WindowPicture picture;
        picture.layOut(size[0], size[1], dest);
        // Blocks of ordinary colours, and here and there a few pixels of the
        // cycled colours (239-252), two of them far apart in each row.
        Frame frame;
        for (std::size_t i = 0; i < screenBytes; ++i) {
            const std::size_t x = i % 320, y = i / 320;
            frame.pixels[i] = static_cast<uint8_t>((x / 40 + y / 25 * 8) % 200);
        }
        for (int k = 0; k < 14; ++k)
            for (int i = 0; i < 12; ++i) {
                const std::size_t row = static_cast<std::size_t>(13 * k + i / 4) * 320;
                frame.pixels[row + 10 * k + 3 * (i % 4)] = static_cast<uint8_t>(239 + k);
                frame.pixels[row + 300 - 10 * k - 3 * (i % 4)] = static_cast<uint8_t>(252 - k);
            }
        for (uint32_t& c : frame.colours) c = rng() & 0xFFFFFF;
        frame.colours[239] = frame.colours[240];  // two registers of the same colour
        drawInto(picture, window, frame, false);  // the first draw is whole

        for (int round = 0; round < 30; ++round) {
            change(frame, rng, round);
            const std::vector<uint32_t> before = window.pixels;
            const std::vector<changes::Rect> sent = drawInto(picture, window, frame, false);
            if (round % 6 == 5) {
                EXPECT_TRUE(sent.empty()) << "an unchanged frame is not sent";
            }

            Window whole(size[0], size[1]);
            WindowPicture fresh;
            fresh.layOut(size[0], size[1], dest);
            drawInto(fresh, whole, frame, true);
            ASSERT_TRUE(window.pixels == whole.pixels) << size[0] << "x" << size[1] << ", round " << round;
            for (int y = 0; y < size[1]; ++y)
                for (int x = 0; x < size[0]; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * size[0] + x;
                    if (window.pixels[at] == before[at]) continue;
                    const bool inSent = std::any_of(sent.begin(), sent.end(), [&](const changes::Rect& r) {
                        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                    });
                    ASSERT_TRUE(inSent) << size[0] << "x" << size[1] << ", round " << round << ": " << x << "," << y
                                        << " changed but is not sent";
                }
        }
    }
}

// A whole drawing is the picture through the filter, pixel by pixel: each
// window pixel the blend, between its two source rows, of the blends
// between its two source columns, and black outside the picture. The faster
// ways for whole-number widths must give exactly this.
TEST(WindowPicture, AWholeDrawingIsThePictureThroughTheFilter) {
    const int sizes[][2] = {{1280, 960}, {960, 720}, {643, 411}, {1920, 1080}};
    for (const auto& size : sizes) {
        std::mt19937 rng(9);
        // Noise in the top half; below it columns of colours the same from
        // row to row, then one plain colour with a few odd pixels, where a
        // seam row between two equal source rows may be taken whole from
        // one of them.
        Frame frame;
        for (std::size_t i = 0; i < screenBytes; ++i) {
            const std::size_t x = i % 320, y = i / 320;
            frame.pixels[i] = static_cast<uint8_t>(y < 100 ? rng() : y < 150 ? x * 7 / 3 : 17);
        }
        for (int i = 0; i < 40; ++i) frame.pixels[150 * 320 + rng() % (50 * 320)] = static_cast<uint8_t>(rng());
        for (uint32_t& c : frame.colours) c = rng() & 0xFFFFFF;
        const PictureRect dest = pictureRect(size[0], size[1]);
        WindowPicture picture;
        picture.layOut(size[0], size[1], dest);
        Window window(size[0], size[1]);
        drawInto(picture, window, frame, true);

        const std::vector<Tap> columns = pictureTaps(dest.width, screenWidth);
        const std::vector<Tap> rows = pictureTaps(dest.height, screenHeight);
        auto colour = [&](int x, int y) { return frame.colours[frame.pixels[static_cast<std::size_t>(y) * 320 + x]]; };
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x) {
                uint32_t expected = 0;
                if (x >= dest.x && x < dest.x + dest.width && y >= dest.y && y < dest.y + dest.height) {
                    const Tap& c = columns[static_cast<std::size_t>(x - dest.x)];
                    const Tap& r = rows[static_cast<std::size_t>(y - dest.y)];
                    const uint32_t above = blendPixels(colour(c.first, r.first), colour(c.second, r.first), c.weight);
                    const uint32_t below = blendPixels(colour(c.first, r.second), colour(c.second, r.second), c.weight);
                    expected = blendPixels(above, below, r.weight);
                }
                ASSERT_EQ(window.pixels[static_cast<std::size_t>(y) * size[0] + x], expected)
                    << size[0] << "x" << size[1] << " at " << x << "," << y;
            }
    }
}
