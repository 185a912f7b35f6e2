// The picture through a graphics card: a 320 x 200 texture, sent only the
// rows where pixels or colours changed (texel_picture.h), enlarged by whole
// numbers into a second texture with hard edges, which is then drawn to the
// window with a linear filter.
#include <SDL.h>

#include <array>
#include <cstring>
#include <string>

#include "sys/sdl/video/picture_layout.h"
#include "sys/sdl/video/texel_picture.h"
#include "sys/sdl/video/view.h"

namespace sdlbackend {

namespace {

// texels mirrors what picture holds on the card, so the two must be reset together. sharp is made
// at the first draw and replaced when its size changes.
struct GpuView {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* sharp = nullptr;
    int sharpWidth = 0, sharpHeight = 0;
    TexelPicture texels;  // the frame drawn last
};
GpuView g;

// Mesa's software rasterisers claim to be accelerated; they are not.
bool drawnByProcessor(const SDL_RendererInfo& info) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
    // The first six letters also match SDL's OpenGL ES renderers. Other renderers are judged by
    // their flags alone.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // A driver that can't be asked, or gives no name, counts as software, and the window then
    // falls back to the processor's view.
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

// Keeps the texture as long as the size is the same, so a window resize that leaves both factors
// alone costs nothing here. After a failure sharp is null, and the next draw tries again.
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

// Once the renderer exists, each failure goes through gpuViewClose, so the window has no renderer
// left when the processor's view asks for its surface. Target textures are requested because sharp
// is drawn into.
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

// The textures go before the renderer, which would free them itself and leave these pointers
// dangling. The fresh GpuView also forgets the last frame, so the first draw after another open
// sends every row to the new texture.
void gpuViewClose() {
    if (g.sharp != nullptr) SDL_DestroyTexture(g.sharp);
    if (g.picture != nullptr) SDL_DestroyTexture(g.picture);
    if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
    g = GpuView{};
}

namespace {

std::array<uint32_t, 256> argbOf(const Palette& colours) {
    std::array<uint32_t, 256> argb{};
    for (std::size_t i = 0; i < 256; ++i) {
        // Three palette bytes make one opaque ARGB texel: levels 255, 0, 0 give 0xFFFF0000.
        argb[i] = 0xFF000000u | uint32_t{eightBitLevel(colours[i * 3])} << 16 |
                  uint32_t{eightBitLevel(colours[i * 3 + 1])} << 8 | eightBitLevel(colours[i * 3 + 2]);
    }
    return argb;
}

}  // namespace

bool gpuViewShows(const uint8_t* pixels, const Palette& colours) { return g.texels.shows(pixels, argbOf(colours)); }

void gpuViewOutputSize(int& width, int& height) {
    width = height = 0;
    if (g.renderer != nullptr) SDL_GetRendererOutputSize(g.renderer, &width, &height);
}

void gpuViewDraw(const uint8_t* pixels, const Palette& colours, const PictureRect& r, bool repaint) {
    if (g.renderer == nullptr) return;
    const TexelPicture::Band band = g.texels.update(pixels, argbOf(colours), repaint);
    if (band.rows > 0) {
        const SDL_Rect rows{0, band.top, screenWidth, band.rows};
        // A band {10, 5} starts at texel 3200 (10 x 320) and sends five full rows.
        const uint32_t* from = g.texels.texels() + static_cast<std::size_t>(band.top) * screenWidth;
        if (SDL_UpdateTexture(g.picture, &rows, from, screenWidth * 4) != 0) return;
    }

    const SDL_Rect target{r.x, r.y, r.width, r.height};
    // Even with an empty band the window is drawn in full, since the back buffer's contents can't
    // be relied on after a present. The clear also blackens the borders around the picture.
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    if (makeSharp(sharpFactor(r.width, screenWidth) * screenWidth, sharpFactor(r.height, screenHeight) * screenHeight)) {
        SDL_SetRenderTarget(g.renderer, g.sharp);
        SDL_RenderCopy(g.renderer, g.picture, nullptr, nullptr);
        // The window must be the target again before sharp is copied, as a texture can't be read
        // while it is being drawn into.
        SDL_SetRenderTarget(g.renderer, nullptr);
        SDL_RenderCopy(g.renderer, g.sharp, nullptr, &target);
    } else {
        SDL_SetTextureScaleMode(g.picture, SDL_ScaleModeLinear);
        SDL_RenderCopy(g.renderer, g.picture, nullptr, &target);
    }
    SDL_RenderPresent(g.renderer);
}

}  // namespace sdlbackend
