// The picture as the processor draws it into a window's 32-bit pixels: each
// source row is widened once into a row of window pixels (hard edges, a
// blend only at the seams), and each window row is a copy of one widened
// row, or a blend of two at a seam. Only what changed since the last draw is
// drawn again, and the window rectangles it touched are given back for
// sending (see changed_rects.h), so a still screen, or one where a few
// colours cycle, costs little. Pure arithmetic over plain buffers, no SDL,
// so tests can use it as it is.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/changed_rects.h"
#include "platform/sdl/picture_layout.h"
#include "platform/video.h"

class WindowPicture {
public:
    // Where the picture goes in a window of width x height pixels. The next
    // draw is whole.
    void layOut(int width, int height, const PictureRect& destination) {
        width_ = width;
        height_ = height;
        dest_ = destination;
        columns_ = pictureTaps(dest_.width, screenWidth);
        rows_ = pictureTaps(dest_.height, screenHeight);
        reach(columns_, screenWidth, columnFirst_, columnLast_);
        reach(rows_, screenHeight, rowFirst_, rowLast_);
        wideRows_.assign(std::size_t{screenHeight} * static_cast<std::size_t>(std::max(dest_.width, 0)), 0);
        valid_ = false;
    }

    bool laidOutFor(int width, int height, const PictureRect& destination) const {
        return width == width_ && height == height_ && destination.x == dest_.x && destination.y == dest_.y &&
               destination.width == dest_.width && destination.height == dest_.height;
    }

    // Draws into window (pitch: pixels from one window row to the next) the
    // frame of colour indices through colours (the 256 registers in window
    // pixels): all of it when whole or never drawn, else only what changed.
    // Gives the window rectangles drawn; a whole draw gives the whole window.
    std::vector<changes::Rect> draw(uint32_t* window, std::size_t pitch, const uint8_t* pixels,
                                    const std::array<uint32_t, 256>& colours, bool whole) {
        whole = whole || !valid_;
        std::vector<changes::Rect> sent;
        changes::ChangeMask mask{};
        if (!findChanges(pixels, colours, whole, mask)) return sent;
        valid_ = true;
        if (dest_.width <= 0 || dest_.height <= 0) return sent;

        if (whole) {
            for (int y = 0; y < height_; ++y) std::fill_n(window + static_cast<std::size_t>(y) * pitch, width_, 0u);
            for (int y = 0; y < screenHeight; ++y) widen(y, 0, dest_.width - 1);
            copyRows(window, pitch, 0, dest_.height - 1, 0, dest_.width - 1);
            sent.push_back({0, 0, width_, height_});
            return sent;
        }
        for (int y = 0; y < screenHeight; ++y) {
            const changes::RowMask& row = mask[static_cast<std::size_t>(y)];
            const int x0 = changes::detail::firstMarked(row);
            if (x0 >= 0) widen(y, columnFirst_[x0], columnLast_[changes::detail::lastMarked(row)]);
        }
        for (const changes::Rect& r : changes::changedRects(mask)) {
            const int left = columnFirst_[r.x], right = columnLast_[r.x + r.width - 1];
            const int top = rowFirst_[r.y], bottom = rowLast_[r.y + r.height - 1];
            if (left > right || top > bottom) continue;  // too small to be seen
            copyRows(window, pitch, top, bottom, left, right);
            sent.push_back({dest_.x + left, dest_.y + top, right - left + 1, bottom - top + 1});
        }
        return sent;
    }

private:
    using ColourSet = std::array<uint64_t, 4>;  // one bit for each of the 256 colours

    // The first and last window column (row) each source column (row)
    // reaches; one that reaches none (a picture smaller than its source)
    // has first past last.
    static void reach(const std::vector<Tap>& taps, int sources, std::vector<int>& first, std::vector<int>& last) {
        first.assign(static_cast<std::size_t>(sources), static_cast<int>(taps.size()));
        last.assign(first.size(), -1);
        for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
            for (const uint16_t s : {taps[i].first, taps[i].second}) {
                first[s] = std::min(first[s], i);
                last[s] = std::max(last[s], i);
            }
        }
    }

    static uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
        const uint32_t v = 256 - w;
        const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        const uint32_t ga = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
        return rb | ga;
    }

    // A window row between two widened rows: every byte a + (b - a) x w / 256,
    // sixteen bytes at a time.
    static void blendRow(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t w, int pixels) {
        using Bytes = uint8_t __attribute__((vector_size(16)));
        using Words = uint16_t __attribute__((vector_size(32)));
        const auto* pa = reinterpret_cast<const uint8_t*>(a);
        const auto* pb = reinterpret_cast<const uint8_t*>(b);
        auto* po = reinterpret_cast<uint8_t*>(out);
        const std::size_t bytes = static_cast<std::size_t>(pixels) * 4;
        const auto wb = static_cast<uint16_t>(w), wa = static_cast<uint16_t>(256 - w);
        std::size_t i = 0;
        for (; i + 16 <= bytes; i += 16) {
            Bytes va, vb;
            std::memcpy(&va, pa + i, 16);
            std::memcpy(&vb, pb + i, 16);
            const Words mixed =
                (__builtin_convertvector(va, Words) * wa + __builtin_convertvector(vb, Words) * wb) >> 8;
            const Bytes vo = __builtin_convertvector(mixed, Bytes);
            std::memcpy(po + i, &vo, 16);
        }
        for (; i < bytes; ++i) po[i] = static_cast<uint8_t>((pa[i] * wa + pb[i] * wb) >> 8);
    }

    // Marks the pixels whose index or colour changed since the last draw and
    // takes them in; false when nothing changed.
    bool findChanges(const uint8_t* pixels, const std::array<uint32_t, 256>& colours, bool whole,
                     changes::ChangeMask& mask) {
        std::array<bool, 256> colourChanged{};
        ColourSet changedSet{};
        bool anyColourChanged = false;
        for (std::size_t i = 0; i < 256; ++i) {
            colourChanged[i] = colours[i] != drawnColours_[i];
            if (colourChanged[i]) changedSet[i / 64] |= uint64_t{1} << (i % 64);
            anyColourChanged |= colourChanged[i];
        }
        drawnColours_ = colours;
        bool any = false;
        for (int y = 0; y < screenHeight; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * screenWidth;
            const uint8_t* row = pixels + at;
            uint8_t* before = &drawnPixels_[at];
            const bool newIndices = whole || std::memcmp(row, before, screenWidth) != 0;
            ColourSet& used = rowColours_[static_cast<std::size_t>(y)];
            if (!newIndices) {
                bool touched = false;
                for (std::size_t k = 0; k < used.size() && anyColourChanged; ++k) touched |= (used[k] & changedSet[k]) != 0;
                if (!touched) continue;
            } else {
                used.fill(0);
                for (int x = 0; x < screenWidth; ++x) used[row[x] / 64] |= uint64_t{1} << (row[x] % 64);
            }
            changes::RowMask& marks = mask[static_cast<std::size_t>(y)];
            uint32_t* inColour = &colourRows_[at];
            for (int x = 0; x < screenWidth; ++x) {
                if (!whole && row[x] == before[x] && !colourChanged[row[x]]) continue;
                changes::mark(marks, x);
                inColour[x] = colours[row[x]];
            }
            std::memcpy(before, row, screenWidth);
            any = true;
        }
        return any;
    }

    // Window columns left to right of source row y, widened again.
    void widen(int y, int left, int right) {
        const uint32_t* src = &colourRows_[static_cast<std::size_t>(y) * screenWidth];
        uint32_t* out = &wideRows_[static_cast<std::size_t>(y) * static_cast<std::size_t>(dest_.width)];
        for (int i = left; i <= right; ++i) {
            const Tap& t = columns_[static_cast<std::size_t>(i)];
            out[i] = t.weight == 0 ? src[t.first] : blend(src[t.first], src[t.second], t.weight);
        }
    }

    // Window rows top to bottom of the picture, columns left to right, from
    // the widened rows.
    void copyRows(uint32_t* window, std::size_t pitch, int top, int bottom, int left, int right) const {
        const auto wide = static_cast<std::size_t>(dest_.width);
        for (int y = top; y <= bottom; ++y) {
            const Tap& t = rows_[static_cast<std::size_t>(y)];
            uint32_t* out = window + static_cast<std::size_t>(dest_.y + y) * pitch + dest_.x + left;
            const uint32_t* a = &wideRows_[t.first * wide + static_cast<std::size_t>(left)];
            if (t.weight == 0) {
                std::memcpy(out, a, static_cast<std::size_t>(right - left + 1) * 4);
            } else {
                blendRow(out, a, &wideRows_[t.second * wide + static_cast<std::size_t>(left)], t.weight, right - left + 1);
            }
        }
    }

    int width_ = 0, height_ = 0;
    PictureRect dest_;
    std::vector<Tap> columns_, rows_;
    std::vector<int> columnFirst_, columnLast_, rowFirst_, rowLast_;
    // The picture as last drawn: its colour indices, the window colours of
    // the 256 registers, the colours each source row uses, each source pixel
    // in window colours, and each source row widened to the picture's width.
    std::vector<uint8_t> drawnPixels_ = std::vector<uint8_t>(screenBytes);
    std::array<uint32_t, 256> drawnColours_{};
    std::array<ColourSet, screenHeight> rowColours_{};
    std::vector<uint32_t> colourRows_ = std::vector<uint32_t>(screenBytes);
    std::vector<uint32_t> wideRows_;
    bool valid_ = false;
};
