// The benchmark's yardsticks: a bare window that does only what the game's
// window must do on a screen whose colours cycle, and none of the game. It
// wakes at every retrace, takes its events, and changes window pixels in a
// new colour through the window library's framebuffer, as the game's window
// does without a graphics card. Its processor time is the least that a
// screen changing those pixels at every retrace can cost on that machine at
// that moment.
//   piledrop-bench-bare [WIDTH HEIGHT]
//       one block of WIDTH x HEIGHT pixels (170 x 100 unless told)
//   piledrop-bench-bare --mask MASK [lines | box | rows | rects FILE]
//       exactly the pixels of MASK, a PBM picture the window's size (P4,
//       1 for a pixel that changes), as change_mask.cpp takes them from the
//       game; sent as one box for each band of rows with changes in it (a
//       line of text; unless told), one box around them all, one for each
//       row, or the rectangles in FILE ("x y w h" a line: the game's own)
// It runs until closed or killed.
//
// The pixels of a mask are scattered (the letters of a screen's text), and
// each cache line a store touches costs about what a whole line does: the
// cheapest way found to change them is to write every cache line that holds
// one whole and past the processor's caches, its other pixels as they
// were; writing only the changed stretches through the caches cost about
// half as much again.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "monotonic_ns.h"

namespace {

constexpr long long retraceNs = 14'268'129;  // one retrace period: 800 x 449 dots at 25.175 MHz
constexpr int windowWidth = 1280, windowHeight = 960;
constexpr int lineWidth = 16;  // window pixels in a cache line of 64 bytes

// A stretch of changed pixels in one window row.
struct Span {
    int y, x, count;
};

// A cache line of window pixels with changes in it: its first pixel, and
// which of its 16 change.
struct Line {
    int y, x;
    uint16_t changes;
};

struct Changes {
    std::vector<Span> block;  // a block: its rows, written as they are
    std::vector<Line> lines;  // a mask: its cache lines, written whole
    std::vector<SDL_Rect> sent;
};

using MaskRow = std::vector<uint8_t>;  // one byte a window pixel, 1 where it changes

// The rows of a PBM picture of windowWidth x windowHeight (P4); false when
// it is not one, or nothing changes in it.
bool readMask(const char* path, std::vector<MaskRow>& rows) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    int width = 0, height = 0;
    bool good = std::fscanf(f, "P4 %d %d", &width, &height) == 2 && std::fgetc(f) != EOF && width == windowWidth &&
                height == windowHeight;
    bool any = false;
    std::vector<uint8_t> packed(static_cast<std::size_t>((windowWidth + 7) / 8));
    for (int y = 0; good && y < windowHeight; ++y) {
        good = std::fread(packed.data(), 1, packed.size(), f) == packed.size();
        MaskRow& row = rows.emplace_back(windowWidth);
        for (int x = 0; x < windowWidth; ++x) {
            row[static_cast<std::size_t>(x)] = (packed[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
            any |= row[static_cast<std::size_t>(x)] != 0;
        }
    }
    std::fclose(f);
    return good && any;
}

// Boxes around the rows with changes, a new one wherever the next such row
// is more than gap rows below the last (gap 0: one a row).
std::vector<SDL_Rect> boxes(const std::vector<MaskRow>& rows, int gap) {
    std::vector<SDL_Rect> out;
    int lastRow = -1;
    for (int y = 0; y < windowHeight; ++y) {
        const MaskRow& row = rows[static_cast<std::size_t>(y)];
        const auto first = std::find(row.begin(), row.end(), 1);
        if (first == row.end()) continue;
        const int x0 = static_cast<int>(first - row.begin());
        const int x1 = windowWidth - static_cast<int>(std::find(row.rbegin(), row.rend(), 1) - row.rbegin());
        if (out.empty() || y - lastRow > gap) {
            out.push_back({x0, y, x1 - x0, 1});
        } else {
            SDL_Rect& r = out.back();
            const int right = std::max(r.x + r.w, x1);
            r.x = std::min(r.x, x0);
            r.w = right - r.x;
            r.h = y - r.y + 1;
        }
        lastRow = y;
    }
    return out;
}

bool readRects(const char* path, std::vector<SDL_Rect>& rects) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return false;
    SDL_Rect r{};
    while (std::fscanf(f, "%d %d %d %d", &r.x, &r.y, &r.w, &r.h) == 4) {
        const SDL_Rect window{0, 0, windowWidth, windowHeight};
        SDL_Rect inside{};
        if (SDL_IntersectRect(&r, &window, &inside) == SDL_TRUE) rects.push_back(inside);
    }
    std::fclose(f);
    return !rects.empty();
}

// What to change and send, from the command line; false when it makes no sense.
bool changesAsked(int argc, char** argv, Changes& c) {
    if (argc > 1 && std::strcmp(argv[1], "--mask") == 0) {
        std::vector<MaskRow> rows;
        if (argc < 3 || !readMask(argv[2], rows)) return false;
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; x += lineWidth) {
                uint16_t changes = 0;
                for (int i = 0; i < lineWidth; ++i)
                    changes |= static_cast<uint16_t>(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x + i)] << i);
                if (changes != 0) c.lines.push_back({y, x, changes});
            }
        const std::string how = argc > 3 ? argv[3] : "lines";
        if (how == "lines") c.sent = boxes(rows, 1);
        else if (how == "box") c.sent = boxes(rows, windowHeight);
        else if (how == "rows") c.sent = boxes(rows, 0);
        else if (how == "rects") return argc > 4 && readRects(argv[4], c.sent);
        else return false;
        return true;
    }
    // The block stays inside the window, whatever it was asked.
    const int width = argc > 2 ? std::atoi(argv[1]) : 170, height = argc > 2 ? std::atoi(argv[2]) : 100;
    const SDL_Rect block{100, 100, std::clamp(width, 1, windowWidth - 100), std::clamp(height, 1, windowHeight - 100)};
    for (int y = block.y; y < block.y + block.h; ++y) c.block.push_back({y, block.x, block.w});
    c.sent = {block};
    return true;
}

uint32_t* pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch) + x;
}

// Each line of the mask whole, its changed pixels in colour and the others
// as they stay (0: the window starts black and they never change).
void writeLines(SDL_Surface* s, const std::vector<Line>& lines, uint32_t colour) {
#if defined(__SSE2__)
    // Which of four pixels change, as a mask of whole pixels.
    struct alignas(16) Four {
        std::array<uint32_t, 4> pixels;
    };
    static const std::array<Four, 16> fours = [] {
        std::array<Four, 16> f{};
        for (std::size_t bits = 0; bits < f.size(); ++bits)
            for (std::size_t i = 0; i < 4; ++i) f[bits].pixels[i] = (bits >> i) & 1 ? ~0u : 0u;
        return f;
    }();
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    for (const Line& l : lines) {
        auto* out = reinterpret_cast<__m128i*>(pixelAt(s, l.x, l.y));
        for (int q = 0; q < 4; ++q) {
            const Four& which = fours[static_cast<std::size_t>((l.changes >> (4 * q)) & 15)];
            _mm_stream_si128(out + q, _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(&which)), c));
        }
    }
    _mm_sfence();
#else
    for (const Line& l : lines) {
        uint32_t* out = pixelAt(s, l.x, l.y);
        for (int i = 0; i < lineWidth; ++i) out[i] = (l.changes >> i) & 1 ? colour : 0;
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Changes changes;
    if (!changesAsked(argc, argv, changes)) {
        std::fprintf(stderr, "usage: piledrop-bench-bare [WIDTH HEIGHT] | --mask MASK [lines|box|rows|rects FILE]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("piledrop bench bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->w != windowWidth ||
        surface->h != windowHeight) {
        std::fprintf(stderr, "piledrop-bench-bare: no window of 1280 x 960 pixels of 32 bits\n");
        return 1;
    }
    // A mask's lines are whole cache lines of the window's pixels.
    if (!changes.lines.empty() && ((reinterpret_cast<uintptr_t>(surface->pixels) & 63) != 0 || surface->pitch % 64 != 0)) {
        std::fprintf(stderr, "piledrop-bench-bare: the window's rows do not start at cache lines\n");
        return 1;
    }
    uint32_t colour = 0;
    for (long long next = monotonicNs() + retraceNs;; next += retraceNs) {
        const timespec at{static_cast<time_t>(next / 1'000'000'000LL), static_cast<long>(next % 1'000'000'000LL)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) break;
        colour += 0x010203;
        for (const Span& s : changes.block) std::fill_n(pixelAt(surface, s.x, s.y), s.count, colour);
        writeLines(surface, changes.lines, colour);
        SDL_UpdateWindowSurfaceRects(window, changes.sent.data(), static_cast<int>(changes.sent.size()));
    }
    SDL_Quit();
    return 0;
}
