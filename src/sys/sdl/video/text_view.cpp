// The text screen in the window: its 640 x 400 picture enlarged as the
// graphics picture is (hard edges, a blend only at the seams) to the
// player's scaling, then shown through the window's renderer or straight
// into its pixels, whichever the window uses. Through a renderer the
// picture is made whole each time (the text changes seldom). Into the
// window's own pixels only the window rows of source rows that changed are
// drawn and sent: the cursor blinks about four times a second, and drawing
// the whole window for it would cost more than all the rest of a wait.
#include "sys/sdl/video/text_view.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <vector>

#include "pc/text_screen.h"
#include "sys/sdl/console/console_out.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/video/screenshot_picture.h"
#include "sys/sdl/video/view.h"
#include "sys/sdl/video/window_scaling.h"

namespace sdlbackend {

namespace {

std::array<uint8_t[3], 16> textColoursRgb() {
    std::array<uint8_t[3], 16> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c) rgb[i][c] = eightBitLevel(TextColours[i][c]);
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

namespace {

// What the window's own pixels show of the text screen.
struct TextWindow {
    int width = 0, height = 0;
    uint32_t format = 0;
    PictureRect rect;
    std::vector<Tap> columns, rows;
    std::vector<uint8_t> drawn;  // the source picture drawn last
    // Source rows widened: an even row in the first, an odd one in the
    // second, so a seam's two rows are both at hand.
    std::array<std::vector<uint32_t>, 2> wide;
    std::array<int, 2> wideRow{-1, -1};
    bool valid = false;
};
TextWindow tw;

const uint32_t* widenedRow(const uint8_t* pixels, int y, const std::array<uint32_t, 16>& colours) {
    const auto slot = static_cast<std::size_t>(y & 1);
    std::vector<uint32_t>& wide = tw.wide[slot];
    if (tw.wideRow[slot] == y) return wide.data();
    const uint8_t* src = pixels + static_cast<std::size_t>(y) * textPictureWidth;
    for (std::size_t x = 0; x < tw.columns.size(); ++x) {
        const Tap& t = tw.columns[x];
        const uint32_t a = colours[src[t.first] & 15];
        wide[x] = t.weight == 0 ? a : blendPixels(a, colours[src[t.second] & 15], t.weight);
    }
    tw.wideRow[slot] = y;
    return wide.data();
}

// Into a window surface of 32-bit pixels: false when it has others.
bool drawIntoWindowPixels(SDL_Window* window, const std::vector<uint8_t>& pixels, bool whole) {
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (screen == nullptr || !eightBitChannels(screen->format)) return false;
    if (!tw.valid || screen->w != tw.width || screen->h != tw.height || screen->format->format != tw.format) {
        tw.width = screen->w;
        tw.height = screen->h;
        tw.format = screen->format->format;
        tw.rect = scaledPictureRect(tw.width, tw.height, textPictureWidth, textPictureHeight, options.scaling);
        tw.columns = pictureTaps(tw.rect.width, textPictureWidth);
        tw.rows = pictureTaps(tw.rect.height, textPictureHeight);
        for (std::vector<uint32_t>& wide : tw.wide) wide.assign(tw.columns.size(), 0);
        whole = true;
    }
    whole = whole || tw.drawn.size() != pixels.size();
    std::array<uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_MapRGB(screen->format, eightBitLevel(TextColours[i][0]), eightBitLevel(TextColours[i][1]),
                                eightBitLevel(TextColours[i][2]));
    }
    std::array<bool, textPictureHeight> changed{};
    for (int y = 0; y < textPictureHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * textPictureWidth;
        changed[static_cast<std::size_t>(y)] = whole || std::memcmp(&pixels[at], &tw.drawn[at], textPictureWidth) != 0;
    }
    tw.drawn = pixels;
    tw.wideRow = {-1, -1};
    tw.valid = true;

    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    if (whole) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    auto* base = static_cast<uint8_t*>(screen->pixels);
    std::vector<SDL_Rect> spans;
    for (int y = 0; y < tw.rect.height; ++y) {
        const Tap& t = tw.rows[static_cast<std::size_t>(y)];
        if (!changed[t.first] && !(t.weight != 0 && changed[t.second])) continue;
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(tw.rect.y + y) * screen->pitch) + tw.rect.x;
        const uint32_t* a = widenedRow(pixels.data(), t.first, colours);
        if (t.weight == 0) {
            std::memcpy(out, a, tw.columns.size() * 4);
        } else {
            const uint32_t* b = widenedRow(pixels.data(), t.second, colours);
            for (std::size_t x = 0; x < tw.columns.size(); ++x) out[x] = blendPixels(a[x], b[x], t.weight);
        }
        if (!spans.empty() && spans.back().y + spans.back().h == tw.rect.y + y) ++spans.back().h;
        else spans.push_back({tw.rect.x, tw.rect.y + y, tw.rect.width, 1});
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    if (whole) SDL_UpdateWindowSurface(window);
    else if (!spans.empty()) SDL_UpdateWindowSurfaceRects(window, spans.data(), static_cast<int>(spans.size()));
    return true;
}

}  // namespace

void drawTextPicture(SDL_Window* window, bool cursorShown, bool whole) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer == nullptr) {
        std::vector<uint8_t> pixels;
        drawTextScreen(textScreen(), cursorShown, pixels);
        if (drawIntoWindowPixels(window, pixels, whole)) return;
    }
    tw.valid = false;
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
