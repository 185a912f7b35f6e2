// The window's icon: the game's own icon, as drawn from its tiles at build
// time and installed with it (the icons beside a build, or the installed
// theme folder found from where the program is).
#include "sys/sdl/video/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace sdlbackend {

namespace {

constexpr int iconSide = 64;

// The icon's RGBA pixels, or nothing when no icon file can be read.
std::vector<uint8_t> readIcon() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    const std::string dir = base;
    SDL_free(base);
    const std::string size = std::to_string(iconSide) + "x" + std::to_string(iconSide);
    std::vector<std::string> folders{dir + "../icons/hicolor"};
#ifdef PILEDROP_RELATIVE_ICON_DIR
    folders.push_back(dir + PILEDROP_RELATIVE_ICON_DIR);
#endif
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + size + "/apps/piledrop.png";
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0) continue;
        image.format = PNG_FORMAT_RGBA;
        if (image.width != iconSide || image.height != iconSide) {
            png_image_free(&image);
            continue;
        }
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0) return rgba;
        png_image_free(&image);
    }
    return {};
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
    std::vector<uint8_t> rgba = readIcon();
    if (rgba.empty()) return;  // the desktop's own icon for the window then
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), iconSide, iconSide, 32, iconSide * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace sdlbackend
