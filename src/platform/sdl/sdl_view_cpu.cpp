// The picture drawn by the processor into the window's own pixels. Each
// source row is widened once into a row of window pixels (hard edges, a
// blend only at the seams); each window row is then a copy of one widened
// row, or a blend of two at a seam. Only window rows whose source rows
// changed are drawn and sent to the screen, so a still screen, or one where
// only a few colours cycle, costs little.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/sdl/picture_layout.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_scaling.h"
#include "platform/sdl/sdl_view.h"

namespace sdlbackend {

namespace {

using ColourSet = std::array<uint64_t, 4>;  // one bit for each of the 256 colours

struct CpuView {
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;  // used only when the window's pixels are not 32-bit
    // The layout for the current window size and pixel format.
    int width = 0, height = 0;
    uint32_t format = 0;
    PictureRect rect;
    std::vector<Tap> rows;
    // The columns as runs: count window pixels from one source pixel, or
    // (count 1) a blend of two at a seam.
    struct Run {
        uint16_t first, second, weight, count;
    };
    std::vector<Run> columnRuns;
    // The first and last window column each source column reaches.
    std::array<int, screenWidth> reachFirst{}, reachLast{};
    // The picture as last drawn: its colour indices, the window colours of
    // the 256 registers, and each source row in window colours.
    std::vector<uint8_t> drawnPixels;
    std::array<uint32_t, 256> drawnColours{};
    std::vector<uint32_t> colourRows;
    std::array<ColourSet, screenHeight> rowColours{};  // the colours each source row uses
    std::vector<uint32_t> wideRows;  // each source row widened to rect.width
    std::array<bool, screenHeight> changed{};
    bool valid = false;
};
CpuView c;

inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ga = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
    return rb | ga;
}

// A window row between two widened rows: every byte a + (b - a) x w / 256,
// sixteen bytes at a time.
void blendRow(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t w, int pixels) {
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
        const Words mixed = (__builtin_convertvector(va, Words) * wa + __builtin_convertvector(vb, Words) * wb) >> 8;
        const Bytes vo = __builtin_convertvector(mixed, Bytes);
        std::memcpy(po + i, &vo, 16);
    }
    for (; i < bytes; ++i) po[i] = static_cast<uint8_t>((pa[i] * wa + pb[i] * wb) >> 8);
}

bool eightBitChannels(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && SDL_PIXELLAYOUT(f->format) == SDL_PACKEDLAYOUT_8888;
}

void layOut(SDL_Surface* target) {
    c.width = target->w;
    c.height = target->h;
    c.format = target->format->format;
    c.rect = scaledPictureRect(c.width, c.height, screenWidth, screenHeight, options.scaling);
    c.columnRuns.clear();
    c.reachFirst.fill(c.rect.width);
    c.reachLast.fill(-1);
    const std::vector<Tap> columns = pictureTaps(c.rect.width, screenWidth);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        for (const uint16_t source : {columns[i].first, columns[i].second}) {
            c.reachFirst[source] = std::min(c.reachFirst[source], i);
            c.reachLast[source] = std::max(c.reachLast[source], i);
        }
    }
    for (const Tap& t : columns) {
        if (t.weight == 0 && !c.columnRuns.empty() && c.columnRuns.back().weight == 0 &&
            c.columnRuns.back().first == t.first) {
            ++c.columnRuns.back().count;
        } else {
            c.columnRuns.push_back({t.first, t.second, t.weight, 1});
        }
    }
    c.rows = pictureTaps(c.rect.height, screenHeight);
    c.colourRows.assign(screenBytes, 0);
    c.drawnPixels.assign(screenBytes, 0);
    c.wideRows.assign(std::size_t{screenHeight} * static_cast<std::size_t>(c.rect.width) + 4, 0);
    c.valid = false;
}

void widenRow(int y) {
    const uint32_t* src = c.colourRows.data() + y * screenWidth;
    uint32_t* out = c.wideRows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.rect.width);
    for (const CpuView::Run& r : c.columnRuns) {
        if (r.weight == 0) {
            // Four at once, then the rest: a shorter run's extra pixels are
            // overwritten by the next run (the rows have room at the end).
            const uint32_t v = src[r.first];
            out[0] = v;
            out[1] = v;
            out[2] = v;
            out[3] = v;
            for (uint16_t i = 4; i < r.count; ++i) out[i] = v;
            out += r.count;
        } else {
            *out++ = blend(src[r.first], src[r.second], r.weight);
        }
    }
}

}  // namespace

bool cpuViewOpen(SDL_Window* window) {
    // The window's own pixels, not a texture behind a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c = CpuView{};
    c.window = window;
    return SDL_GetWindowSurface(window) != nullptr;
}

void cpuViewClose() {
    if (c.canvas != nullptr) SDL_FreeSurface(c.canvas);
    c = CpuView{};
}

void cpuViewDraw(const uint8_t* pixels, const Palette& colours, bool repaint) {
    SDL_Surface* screen = SDL_GetWindowSurface(c.window);
    if (screen == nullptr) return;
    SDL_Surface* target = screen;
    if (!eightBitChannels(screen->format)) {
        if (c.canvas == nullptr || c.canvas->w != screen->w || c.canvas->h != screen->h) {
            if (c.canvas != nullptr) SDL_FreeSurface(c.canvas);
            c.canvas = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_XRGB8888);
            if (c.canvas == nullptr) return;
        }
        target = c.canvas;
    }
    if (target->w != c.width || target->h != c.height || target->format->format != c.format) layOut(target);
    const bool whole = repaint || !c.valid;

    // A source row is drawn again when its colour indices changed, or when
    // one of the colours it uses did.
    std::array<uint32_t, 256> mapped{};
    std::array<uint8_t, 256> colourChanged{};
    ColourSet changedSet{};
    bool anyColourChanged = false;
    for (std::size_t i = 0; i < 256; ++i) {
        mapped[i] = SDL_MapRGB(target->format, widen(colours[i * 3]), widen(colours[i * 3 + 1]),
                               widen(colours[i * 3 + 2]));
        colourChanged[i] = mapped[i] != c.drawnColours[i];
        if (colourChanged[i] != 0) changedSet[i / 64] |= uint64_t{1} << (i % 64);
        anyColourChanged |= colourChanged[i] != 0;
    }
    bool any = whole;
    int fromColumn = screenWidth, toColumn = -1;  // the source columns that changed
    for (int y = 0; y < screenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * screenWidth;
        const uint8_t* row = pixels + at;
        const bool newIndices = whole || std::memcmp(row, &c.drawnPixels[at], screenWidth) != 0;
        if (newIndices) {
            ColourSet& used = c.rowColours[static_cast<std::size_t>(y)];
            used.fill(0);
            for (int x = 0; x < screenWidth; ++x) used[row[x] / 64] |= uint64_t{1} << (row[x] % 64);
        }
        bool changed = newIndices;
        if (!changed && anyColourChanged) {
            const ColourSet& used = c.rowColours[static_cast<std::size_t>(y)];
            for (std::size_t k = 0; k < used.size(); ++k) changed |= (used[k] & changedSet[k]) != 0;
        }
        c.changed[y] = changed;
        if (!changed) continue;
        any = true;
        if (!whole) {
            const uint8_t* before = &c.drawnPixels[at];
            int x0 = 0, x1 = screenWidth - 1;
            while (x0 < x1 && row[x0] == before[x0] && colourChanged[row[x0]] == 0) ++x0;
            while (x1 > x0 && row[x1] == before[x1] && colourChanged[row[x1]] == 0) --x1;
            fromColumn = std::min(fromColumn, x0);
            toColumn = std::max(toColumn, x1);
        }
        std::memcpy(&c.drawnPixels[at], row, screenWidth);
        uint32_t* out = &c.colourRows[at];
        for (int x = 0; x < screenWidth; ++x) out[x] = mapped[row[x]];
        widenRow(y);
    }
    c.drawnColours = mapped;
    if (!any) return;

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    auto* base = static_cast<uint8_t*>(target->pixels);
    // Only the window columns the changed source columns reach are drawn.
    const int left = whole ? 0 : c.reachFirst[fromColumn];
    const int right = whole ? c.rect.width : c.reachLast[toColumn] + 1;
    if (right <= left) return;
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
    std::array<SDL_Rect, 32> spans{};
    int spanCount = 0;
    bool spansOverflow = false;
    int spanStart = -1;
    auto closeSpan = [&](int end) {
        if (spanStart < 0) return;
        if (spanCount < static_cast<int>(spans.size())) {
            spans[spanCount++] = {c.rect.x + left, c.rect.y + spanStart, right - left, end - spanStart};
        } else {
            spansOverflow = true;
        }
        spanStart = -1;
    };
    for (int y = 0; y < c.rect.height; ++y) {
        const Tap& t = c.rows[static_cast<std::size_t>(y)];
        const bool draw = c.changed[t.first] || (t.weight != 0 && c.changed[t.second]);
        if (!draw) {
            closeSpan(y);
            continue;
        }
        if (spanStart < 0) spanStart = y;
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(c.rect.y + y) * target->pitch) + c.rect.x + left;
        const uint32_t* a = c.wideRows.data() + std::size_t{t.first} * static_cast<std::size_t>(c.rect.width) + left;
        if (t.weight == 0) {
            std::memcpy(out, a, rowBytes);
        } else {
            const uint32_t* b = c.wideRows.data() + std::size_t{t.second} * static_cast<std::size_t>(c.rect.width) + left;
            blendRow(out, a, b, t.weight, right - left);
        }
    }
    closeSpan(c.rect.height);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    c.valid = true;

    if (target != screen) {
        SDL_BlitSurface(c.canvas, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(c.window);
    } else if (whole || spansOverflow) {
        SDL_UpdateWindowSurface(c.window);
    } else if (spanCount > 0) {
        SDL_UpdateWindowSurfaceRects(c.window, spans.data(), spanCount);
    }
}

}  // namespace sdlbackend
