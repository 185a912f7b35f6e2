// The benchmark's yardstick: a bare window that does only what the game's
// window must do on a screen whose colours cycle, and none of the game. It
// wakes at every retrace, takes its events, and sends a block of WIDTH x
// HEIGHT window pixels (170 x 100 unless told) in a new colour through the
// window library's framebuffer, as the game's window does without a
// graphics card. Its processor time is the least that a screen changing
// that many pixels at every retrace can cost on that machine at that moment
// (a screen whose changes are scattered costs more to draw and send).
//   piledrop-bench-bare [WIDTH HEIGHT]   (runs until closed or killed)
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "monotonic_ns.h"

namespace {

constexpr long long retraceNs = 14'268'129;  // one retrace period: 800 x 449 dots at 25.175 MHz

}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("piledrop bench bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->w <= 100 || surface->h <= 100) return 1;
    // The block stays inside the window, whatever it was asked.
    const int width = argc > 2 ? std::atoi(argv[1]) : 170, height = argc > 2 ? std::atoi(argv[2]) : 100;
    const SDL_Rect block{100, 100, std::clamp(width, 1, surface->w - 100), std::clamp(height, 1, surface->h - 100)};
    uint32_t colour = 0;
    for (long long next = monotonicNs() + retraceNs;; next += retraceNs) {
        const timespec at{static_cast<time_t>(next / 1'000'000'000LL), static_cast<long>(next % 1'000'000'000LL)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) break;
        colour += 0x010203;
        for (int y = block.y; y < block.y + block.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = block.x; x < block.x + block.w; ++x) row[x] = colour;
        }
        SDL_UpdateWindowSurfaceRects(window, &block, 1);
    }
    SDL_Quit();
    return 0;
}
