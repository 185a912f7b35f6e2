// The picture drawn by the processor into the window's own pixels (see
// window_picture.h), and only the rectangles that changed sent to the
// screen.
#include <SDL.h>

#include <array>
#include <cstring>
#include <vector>

#include "sys/sdl/video/view.h"
#include "sys/sdl/video/window_picture.h"

namespace sdlbackend {

namespace {

struct CpuView {
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;  // used only when the window's pixels are not 32-bit
    uint32_t format = 0;            // the pixel format the picture was drawn in
    WindowPicture picture;
    // The colour registers drawn last, and each in the window's pixels.
    Palette drawnColours{};
    std::array<uint32_t, 256> mapped{};
    bool drawn = false;
    std::vector<SDL_Rect> rects;  // those sent last, kept for their room
};
CpuView c;

// Where to draw: the window's pixels, or a canvas of 32-bit pixels the size
// of the window when its own are not.
SDL_Surface* drawingSurface(SDL_Surface* screen) {
    if (eightBitChannels(screen->format)) return screen;
    if (c.canvas == nullptr || c.canvas->w != screen->w || c.canvas->h != screen->h) {
        if (c.canvas != nullptr) SDL_FreeSurface(c.canvas);
        c.canvas = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    return c.canvas;
}

}  // namespace

bool eightBitChannels(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && SDL_PIXELLAYOUT(f->format) == SDL_PACKEDLAYOUT_8888;
}

bool cpuViewOpen(SDL_Window* window) {
    // The window's own pixels, not a texture behind a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    cpuViewClose();
    c.window = window;
    return SDL_GetWindowSurface(window) != nullptr;
}

void cpuViewClose() {
    if (c.canvas != nullptr) SDL_FreeSurface(c.canvas);
    c.canvas = nullptr;
    c.window = nullptr;
    c.format = 0;
    c.picture = WindowPicture{};
    c.drawn = false;
}

bool cpuViewShows(const uint8_t* pixels, const Palette& colours) {
    return c.drawn && c.drawnColours == colours && c.picture.shows(pixels);
}

void cpuViewOutputSize(int& width, int& height) {
    SDL_Surface* screen = c.window != nullptr ? SDL_GetWindowSurface(c.window) : nullptr;
    width = screen != nullptr ? screen->w : 0;
    height = screen != nullptr ? screen->h : 0;
}

void cpuViewDraw(const uint8_t* pixels, const Palette& colours, const PictureRect& destination, bool repaint) {
    SDL_Surface* screen = SDL_GetWindowSurface(c.window);
    if (screen == nullptr) return;
    SDL_Surface* target = drawingSurface(screen);
    if (target == nullptr) return;
    const bool newFormat = target->format->format != c.format;
    if (newFormat || !c.picture.laidOutFor(target->w, target->h, destination)) {
        c.picture.layOut(target->w, target->h, destination);
        c.format = target->format->format;
    }
    // Only the registers that changed are mapped again.
    for (std::size_t i = 0; i < c.mapped.size(); ++i) {
        const uint8_t* rgb = &colours[i * 3];
        if (!newFormat && c.drawn && std::memcmp(rgb, &c.drawnColours[i * 3], 3) == 0) continue;
        c.mapped[i] = SDL_MapRGB(target->format, eightBitLevel(rgb[0]), eightBitLevel(rgb[1]), eightBitLevel(rgb[2]));
    }
    c.drawnColours = colours;
    c.drawn = true;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const std::vector<changes::Rect>& drawn = c.picture.draw(
        static_cast<uint32_t*>(target->pixels), static_cast<std::size_t>(target->pitch) / 4, pixels, c.mapped, repaint);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (drawn.empty()) return;

    std::vector<SDL_Rect>& rects = c.rects;
    rects.clear();
    for (const changes::Rect& r : drawn) rects.push_back({r.x, r.y, r.width, r.height});
    if (target != screen) {
        for (SDL_Rect r : rects) SDL_BlitSurface(c.canvas, &r, screen, &r);
    }
    SDL_UpdateWindowSurfaceRects(c.window, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace sdlbackend
