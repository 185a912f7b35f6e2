// The picture through a graphics card: a 320 x 200 texture enlarged by
// whole numbers into a second texture with hard edges, which is then drawn
// to the window with a linear filter.
#include <SDL.h>

#include <array>
#include <cstring>
#include <string>

#include "sys/sdl/video/picture_layout.h"
#include "sys/sdl/video/view.h"

namespace sdlbackend {

namespace {

struct GpuView {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* sharp = nullptr;
    int sharpWidth = 0, sharpHeight = 0;
    // The frame drawn last.
    std::array<uint8_t, screenBytes> drawnPixels{};
    Palette drawnColours{};
    bool drawn = false;
};
GpuView g;

// Mesa's software rasterisers claim to be accelerated; they are not.
bool drawnByProcessor(const SDL_RendererInfo& info) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return true;
    constexpr unsigned glRenderer = 0x1F01;
    const unsigned char* name = getString(glRenderer);
    if (name == nullptr) return true;
    const std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (n.find(soft) != std::string::npos) return true;
    }
    return false;
}

bool makeSharp(int width, int height) {
    if (g.sharp != nullptr && g.sharpWidth == width && g.sharpHeight == height) return true;
    if (g.sharp != nullptr) SDL_DestroyTexture(g.sharp);
    g.sharp = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (g.sharp == nullptr) return false;
    SDL_SetTextureScaleMode(g.sharp, SDL_ScaleModeLinear);
    g.sharpWidth = width;
    g.sharpHeight = height;
    return true;
}

}  // namespace

bool gpuViewOpen(SDL_Window* window) {
    g.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (g.renderer == nullptr) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(g.renderer, &info) != 0 || drawnByProcessor(info)) {
        gpuViewClose();
        return false;
    }
    g.picture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  screenWidth, screenHeight);
    if (g.picture == nullptr) {
        gpuViewClose();
        return false;
    }
    SDL_SetTextureScaleMode(g.picture, SDL_ScaleModeNearest);
    return true;
}

void gpuViewClose() {
    if (g.sharp != nullptr) SDL_DestroyTexture(g.sharp);
    if (g.picture != nullptr) SDL_DestroyTexture(g.picture);
    if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
    g = GpuView{};
}

bool gpuViewShows(const uint8_t* pixels, const Palette& colours) {
    return g.drawn && g.drawnColours == colours && std::memcmp(g.drawnPixels.data(), pixels, screenBytes) == 0;
}

void gpuViewOutputSize(int& width, int& height) {
    width = height = 0;
    if (g.renderer != nullptr) SDL_GetRendererOutputSize(g.renderer, &width, &height);
}

void gpuViewDraw(const uint8_t* pixels, const Palette& colours, const PictureRect& r) {
    if (g.renderer == nullptr) return;
    std::memcpy(g.drawnPixels.data(), pixels, screenBytes);
    g.drawnColours = colours;
    g.drawn = true;
    std::array<uint32_t, 256> argb{};
    for (std::size_t i = 0; i < 256; ++i) {
        argb[i] = 0xFF000000u | uint32_t{eightBitLevel(colours[i * 3])} << 16 | uint32_t{eightBitLevel(colours[i * 3 + 1])} << 8 |
                  eightBitLevel(colours[i * 3 + 2]);
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.picture, nullptr, &texels, &pitch) != 0) return;
    for (int y = 0; y < screenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + y * pitch);
        const uint8_t* src = pixels + y * screenWidth;
        for (int x = 0; x < screenWidth; ++x) row[x] = argb[src[x]];
    }
    SDL_UnlockTexture(g.picture);

    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    if (makeSharp(sharpFactor(r.width, screenWidth) * screenWidth, sharpFactor(r.height, screenHeight) * screenHeight)) {
        SDL_SetRenderTarget(g.renderer, g.sharp);
        SDL_RenderCopy(g.renderer, g.picture, nullptr, nullptr);
        SDL_SetRenderTarget(g.renderer, nullptr);
        SDL_RenderCopy(g.renderer, g.sharp, nullptr, &target);
    } else {
        SDL_SetTextureScaleMode(g.picture, SDL_ScaleModeLinear);
        SDL_RenderCopy(g.renderer, g.picture, nullptr, &target);
    }
    SDL_RenderPresent(g.renderer);
}

}  // namespace sdlbackend
