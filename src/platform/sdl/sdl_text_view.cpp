// The text screen in the window: its 640 x 400 picture enlarged as the
// graphics picture is (hard edges, a blend only at the seams) to the
// player's scaling, then shown through the window's renderer or straight
// into its pixels, whichever the window uses. The text changes seldom, so
// the picture is made whole each time.
#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "platform/sdl/screenshot_picture.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_view.h"
#include "platform/sdl/window_scaling.h"
#include "platform/text_screen.h"

namespace sdlbackend {

namespace {

std::array<uint8_t[3], 16> textColoursRgb() {
    std::array<uint8_t[3], 16> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c) rgb[i][c] = widen(TextColours[i][c]);
    }
    return rgb;
}

}  // namespace

std::vector<uint8_t> textPictureRgb(bool cursorShown, int width, int height) {
    static const std::array<uint8_t[3], 16> colours = textColoursRgb();
    std::vector<uint8_t> pixels;
    drawTextScreen(textScreen(), cursorShown, pixels);
    return scaledPicture(pixels.data(), textPictureWidth, textPictureHeight, colours.data(), width, height);
}

void drawTextPicture(SDL_Window* window, bool cursorShown) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    int outW = 0, outH = 0;
    if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &outW, &outH);
    else SDL_GetWindowSize(window, &outW, &outH);
    const PictureRect r = scaledPictureRect(outW, outH, textPictureWidth, textPictureHeight, options.scaling);
    if (r.width <= 0 || r.height <= 0) return;
    std::vector<uint8_t> rgb = textPictureRgb(cursorShown, r.width, r.height);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), r.width, r.height, 24, r.width * 3, SDL_PIXELFORMAT_RGB24);
    if (picture == nullptr) return;
    SDL_Rect target{r.x, r.y, r.width, r.height};
    if (renderer != nullptr) {
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture)) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &target);
            SDL_RenderPresent(renderer);
            SDL_DestroyTexture(texture);
        }
    } else if (SDL_Surface* screen = SDL_GetWindowSurface(window)) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_BlitSurface(picture, nullptr, screen, &target);
        SDL_UpdateWindowSurface(window);
    }
    SDL_FreeSurface(picture);
}

}  // namespace sdlbackend
