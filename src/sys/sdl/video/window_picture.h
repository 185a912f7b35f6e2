// The picture as the processor draws it into a window's 32-bit pixels, with
// hard pixel edges and a blend only at the seams between source pixels
// (picture_layout.h): a source row is widened from its colour indices into
// a small row that stays in the processor's cache, and each window row is
// a copy of one such row, or a blend of two at a seam. Only what changed
// since the last draw is drawn again, and the window rectangles it touched
// are given back for sending (see changed_rects.h), so a still screen, or
// one where a few colours cycle, costs little. It keeps no picture of its
// own beyond the colour indices: between two frames the processor's caches
// are taken by others, and every byte a frame touches costs. Pure
// arithmetic over plain buffers, no SDL.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/video.h"
#include "sys/sdl/video/changed_rects.h"
#include "sys/sdl/video/picture_layout.h"

class WindowPicture {
public:
    // Where the picture goes in a window of width x height pixels. The next
    // draw is whole.
    void layOut(int width, int height, const PictureRect& destination);

    // The frame of colour indices is the one drawn last.
    bool shows(const uint8_t* pixels) const;

    bool laidOutFor(int width, int height, const PictureRect& destination) const;

    // Draws into window (pitch: pixels from one window row to the next) the
    // frame of colour indices through colours (the 256 registers in window
    // pixels): all of it when whole or never drawn, else only what changed.
    // Gives the window rectangles drawn; a whole draw gives the whole window.
    // (The rectangles are kept until the next draw.)
    const std::vector<changes::Rect>& draw(uint32_t* window, std::size_t pitch, const uint8_t* pixels,
                                           const std::array<uint32_t, 256>& colours, bool whole);

private:
    using ColourSet = std::array<uint64_t, 4>;  // one bit for each of the 256 colours

    // Marks the pixels whose index or colour changed since the last draw and
    // takes the new indices in; false when nothing changed. A row whose
    // indices stay keeps the marks of the colours that changed in it
    // before: while the same colours cycle, frame after frame, it needs no
    // new ones (marking a pixel whose colour happened not to change this
    // time only draws it again as it was).
    bool findChanges(const uint8_t* pixels, const std::array<uint32_t, 256>& colours, bool whole,
                     changes::ChangeMask& mask);
    // Every mark is among those of the last rectangles worked out, and at
    // least three in four of the words marked then are marked again.
    bool coveredByLast(const changes::ChangeMask& mask) const;
    // Window columns left to right of source row y in window colours, a run
    // of columns from one source pixel at a time (a run may be drawn a few
    // columns past right: the rows have room for it).
    void widen(uint32_t* out, int y, const std::array<uint32_t, 256>& colours, int left, int right) const;
    // The widened row of source row y, columns left to right: one of the
    // two kept when it is there, else widened into the one used longer ago
    // (so a seam's two rows are both at hand).
    const uint32_t* widened(int y, const std::array<uint32_t, 256>& colours, int left, int right);
    // A window row between source rows a and b at weight w (of b), columns
    // left to right, for columns without seams, from their two widened
    // rows: each source pixel's two colours are blended once, four pixels
    // at a time, and the blend spread over its window columns: byte for byte
    // what blending the two widened rows gives. Four pixels of the same
    // colours in both rows (a plain background) are copied from above.
    void blendSharp(uint32_t* out, const uint32_t* above, const uint32_t* below, uint32_t w, int a, int b, int left,
                    int right) const;
    // Window rows top to bottom of the picture, columns left to right: each
    // a copy of a widened row, or a blend of two at a seam. The widened rows
    // are small and stay in the processor's cache; the window's pixels are
    // only ever written whole runs at a time.
    void drawArea(uint32_t* window, std::size_t pitch, const std::array<uint32_t, 256>& colours, int top, int bottom,
                  int left, int right);

    // Window columns as runs: count columns from start on taken from source
    // pixel first, or (count 1) a blend of it and the next one at a seam.
    struct Run {
        uint16_t start, first;
        uint8_t count, weight;
    };

    int width_ = 0, height_ = 0;
    PictureRect dest_;
    std::vector<Run> runs_;
    int sharpColumns_ = 0;  // window columns to each source column, when all the same and unblended
    std::vector<std::size_t> runOfColumn_;
    std::vector<Tap> columns_, rows_;
    std::vector<int> columnFirst_, columnLast_, rowFirst_, rowLast_;
    // The picture as last drawn: its colour indices, the window colours of
    // the 256 registers, and the colours each source row uses.
    std::vector<uint8_t> drawnPixels_ = std::vector<uint8_t>(screenBytes);
    std::array<uint32_t, 256> drawnColours_{};
    std::array<ColourSet, screenHeight> rowColours_{};
    // For each row whose indices stayed: the colours whose pixels are marked
    // in its colour marks.
    std::array<ColourSet, screenHeight> colourMarksFor_{};
    changes::ChangeMask colourMarks_{};
    // The marks of the last partial draw and their rectangles.
    changes::ChangeMask lastMask_{};
    int64_t lastMarks_ = 0;
    std::vector<changes::Rect> lastRects_;
    std::vector<changes::Rect> sent_;  // the window rectangles of the last draw
    struct Widened {
        int y = -1;  // the source row it holds
        uint64_t age = 0;
        std::vector<uint32_t> pixels;
    };
    std::array<Widened, 2> widened_;  // the last two source rows widened
    uint64_t age_ = 0;
    bool valid_ = false;
};
