// Loaded into the game by the benchmark (LD_PRELOAD) to take, from the game
// itself, the window pixels a screen changes at every retrace, for the
// yardstick that changes exactly those (bare_window.cpp --mask). Once the
// file named by PILEDROP_BENCH_MASK with ".start" added exists, it compares
// the window's pixels at each of the next PILEDROP_BENCH_MASK_FRAMES
// presents (140 unless told, two seconds) with those of the present before,
// and then writes:
//   MASK        the window pixels that changed at any of them, a PBM picture
//               (P4: one bit a pixel, 1 changed)
//   MASK.rects  the rectangles the game sent at the last of them, "x y w h"
//   MASK.txt    what was seen: frames compared, pixels in the mask, pixels
//               changed at each frame (least, median, most), rectangles and
//               the pixels they cover
// Only the processor-drawn window (SDL_UpdateWindowSurfaceRects) is seen.
// It costs a comparison of the whole window at each present while it takes
// the mask, and a look for the start file before: it is never loaded into a
// game being timed.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Capture {
    std::string path;
    int framesWanted = 140;
    bool started = false, done = false;
    int width = 0, height = 0;
    std::vector<uint32_t> before;  // the window's pixels at the last present
    std::vector<uint8_t> mask;     // one byte a pixel while taking it
    std::vector<long long> changedEach;
    std::vector<SDL_Rect> rects;
    int frames = 0;
};

Capture& capture() {
    static Capture c = [] {
        Capture c;
        if (const char* p = std::getenv("PILEDROP_BENCH_MASK")) c.path = p;
        if (const char* n = std::getenv("PILEDROP_BENCH_MASK_FRAMES")) c.framesWanted = std::max(1, std::atoi(n));
        c.done = c.path.empty();
        return c;
    }();
    return c;
}

void copyPixels(const SDL_Surface* s, std::vector<uint32_t>& to) {
    to.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&to[static_cast<std::size_t>(y) * s->w], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
}

void writeResults(const Capture& c) {
    if (FILE* f = std::fopen((c.path + ".tmp").c_str(), "wb")) {
        std::fprintf(f, "P4\n%d %d\n", c.width, c.height);
        std::vector<uint8_t> row(static_cast<std::size_t>((c.width + 7) / 8));
        long long inMask = 0;
        for (int y = 0; y < c.height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < c.width; ++x) {
                if (c.mask[static_cast<std::size_t>(y) * c.width + x] == 0) continue;
                row[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
                ++inMask;
            }
            std::fwrite(row.data(), 1, row.size(), f);
        }
        std::fclose(f);
        if (FILE* r = std::fopen((c.path + ".rects").c_str(), "w")) {
            for (const SDL_Rect& rect : c.rects) std::fprintf(r, "%d %d %d %d\n", rect.x, rect.y, rect.w, rect.h);
            std::fclose(r);
        }
        if (FILE* t = std::fopen((c.path + ".txt").c_str(), "w")) {
            std::vector<long long> each = c.changedEach;
            std::sort(each.begin(), each.end());
            long long covered = 0;
            for (const SDL_Rect& rect : c.rects) covered += static_cast<long long>(rect.w) * rect.h;
            std::fprintf(t, "frames %d\nmask %lld\nchanged least %lld median %lld most %lld\nrects %zu covering %lld\n",
                         c.frames, inMask, each.empty() ? 0 : each.front(), each.empty() ? 0 : each[each.size() / 2],
                         each.empty() ? 0 : each.back(), c.rects.size(), covered);
            std::fclose(t);
        }
        // The mask appears whole or not at all: the benchmark waits for it.
        std::rename((c.path + ".tmp").c_str(), c.path.c_str());
    }
}

void look(SDL_Window* window, const SDL_Rect* rects, int count) {
    Capture& c = capture();
    if (c.done) return;
    if (!c.started) {
        if (access((c.path + ".start").c_str(), F_OK) != 0) return;
        c.started = true;
    }
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr || s->format->BytesPerPixel != 4) return;
    if (c.before.empty() || s->w != c.width || s->h != c.height) {  // the first, or the window changed size
        c.width = s->w;
        c.height = s->h;
        c.mask.assign(static_cast<std::size_t>(c.width) * c.height, 0);
        c.changedEach.clear();
        c.frames = 0;
        copyPixels(s, c.before);
        return;
    }
    long long changed = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* now = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* was = &c.before[static_cast<std::size_t>(y) * s->w];
        uint8_t* m = &c.mask[static_cast<std::size_t>(y) * s->w];
        for (int x = 0; x < s->w; ++x) {
            if (now[x] == was[x]) continue;
            was[x] = now[x];
            m[x] = 1;
            ++changed;
        }
    }
    c.changedEach.push_back(changed);
    c.rects.assign(rects, rects + count);
    if (++c.frames < c.framesWanted) return;
    writeResults(c);
    c.done = true;
}

}  // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto next =
        reinterpret_cast<int (*)(SDL_Window*, const SDL_Rect*, int)>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int result = next(window, rects, count);
    look(window, rects, count);
    return result;
}
