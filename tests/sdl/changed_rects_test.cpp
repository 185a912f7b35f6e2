// The rectangles the window sends after a change: they must cover every
// changed pixel, and each must reach no further than its changes (its first
// and last row and column each hold a changed pixel), however the changes
// lie: none, single pixels, text lines of different widths, noise, blobs,
// the whole screen.
#include <gtest/gtest.h>

#include <random>

#include "sys/sdl/video/changed_rects.h"

namespace {

using changes::ChangeMask;
using changes::Rect;

bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// Every changed pixel inside some rectangle; every rectangle within the
// screen and tight on all four sides; no more of them than allowed.
void expectCoveredTightly(const ChangeMask& mask, const std::vector<Rect>& rects, const char* what) {
    ASSERT_LE(rects.size(), changes::mostRects) << what;
    for (const Rect& r : rects) {
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= 320 &&
                    r.y + r.height <= 200)
            << what;
        bool top = false, bottom = false, left = false, right = false;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (!changes::marked(mask[y], x)) continue;
                top |= y == r.y;
                bottom |= y == r.y + r.height - 1;
                left |= x == r.x;
                right |= x == r.x + r.width - 1;
            }
        EXPECT_TRUE(top && bottom && left && right)
            << what << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height << " reaches past its changes";
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (changes::marked(mask[y], x)) {
                const bool covered = std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return inside(r, x, y); });
                ASSERT_TRUE(covered) << what << ": pixel " << x << "," << y << " is not sent";
            }
}

int64_t area(const std::vector<Rect>& rects) {
    int64_t a = 0;
    for (const Rect& r : rects) a += int64_t{r.width} * r.height;
    return a;
}

}  // namespace

TEST(ChangedRects, SmallCasesAreExact) {
    ChangeMask mask{};
    EXPECT_TRUE(changes::changedRects(mask).empty());
    changes::mark(mask[0], 0);
    EXPECT_EQ(changes::changedRects(mask), (std::vector<Rect>{{0, 0, 1, 1}}));
    mask = {};
    changes::mark(mask[199], 319);
    EXPECT_EQ(changes::changedRects(mask), (std::vector<Rect>{{319, 199, 1, 1}}));
    // Far apart in one row: two rectangles, not the row between them.
    changes::mark(mask[199], 0);
    EXPECT_EQ(changes::changedRects(mask), (std::vector<Rect>{{0, 199, 1, 1}, {319, 199, 1, 1}}));
    // Close together: one, with the few pixels between.
    mask = {};
    changes::mark(mask[50], 100);
    changes::mark(mask[51], 104);
    EXPECT_EQ(changes::changedRects(mask), (std::vector<Rect>{{100, 50, 5, 2}}));
}

// The menu: lines of 16-pixel letters of different lengths, one under the
// other, whose colours cycle. Each line goes as its own, narrower band.
TEST(ChangedRects, TextLinesOfDifferentWidthsGoAsTheirOwnBands) {
    ChangeMask mask{};
    const int lengths[] = {14, 7, 4, 15, 11, 13};
    for (int line = 0; line < 6; ++line)
        for (int y = 50 + 16 * line; y < 64 + 16 * line; ++y)
            for (int letter = 0; letter < lengths[line]; ++letter)
                for (int x = 40 + 16 * letter; x < 54 + 16 * letter; x += 2) changes::mark(mask[y], x);
    const std::vector<Rect> rects = changes::changedRects(mask);
    expectCoveredTightly(mask, rects, "menu");
    EXPECT_GE(rects.size(), 6u);
    const int64_t box = int64_t{16 * 15 - 2 - 1} * (16 * 5 + 14);
    EXPECT_LT(area(rects), box * 3 / 4) << "one box around everything would do as well";
}

TEST(ChangedRects, AnyPatternIsCoveredTightly) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        ChangeMask mask{};
        const int kind = round % 4;
        if (kind == 0) {  // sparse noise
            for (int i = 0; i < 1 + round * 5; ++i) changes::mark(mask[rng() % 200], static_cast<int>(rng() % 320));
        } else if (kind == 1) {  // a few blobs
            for (int b = 0; b < 1 + round % 7; ++b) {
                const int x0 = static_cast<int>(rng() % 300), y0 = static_cast<int>(rng() % 180);
                const int w = 1 + static_cast<int>(rng() % 20), h = 1 + static_cast<int>(rng() % 20);
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        if (rng() % 3 != 0) changes::mark(mask[y], x);
            }
        } else if (kind == 2) {  // dense noise: too many pieces, sent as one
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    if (rng() % 9 == 0) changes::mark(mask[y], x);
        } else {  // everything
            for (auto& row : mask) row.fill(~uint64_t{0});
        }
        expectCoveredTightly(mask, changes::changedRects(mask), ("round " + std::to_string(round)).c_str());
    }
}
