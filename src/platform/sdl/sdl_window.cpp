// The window of the graphics mode, titled as the game: opened by
// setGraphicsMode, closed by restoreVideoMode. At each retrace the frame
// buffer and the colour registers are taken together, so a fade or a
// colour-cycling step never shows half done, and shown at the 4:3 shape of
// a monitor.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/png_file.h"
#include "platform/sdl/gpu_probe.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_view.h"
#include "platform/video.h"

namespace sdlbackend {

namespace {

constexpr const char* windowTitle = "PILEDROP v1.0";
constexpr int shapeWidth = 320;  // the monitor's shape: 4:3
constexpr int shapeHeight = 240;

struct WindowState {
    SDL_Window* window = nullptr;
    bool gpu = false;
    bool repaint = true;
    bool fullscreen = false;
};
WindowState w;

// The largest whole multiple of 320 x 240 that fits the desktop.
void firstWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const int k = std::max(1, std::min(usable.w / shapeWidth, usable.h / shapeHeight));
    width = k * shapeWidth;
    height = k * shapeHeight;
}

// Where the picture goes in the window's output of width x height pixels:
// the largest 4:3 rectangle, centred on black.
PictureRect pictureDestination(int width, int height) { return pictureRect(width, height); }

// The window shows the frame buffer through the colour registers as they
// stand now (each view knows what it drew last).
bool showsFrameBuffer() {
    const uint8_t* pixels = video.frameBuffer.data();
    return w.gpu ? gpuViewShows(pixels, video.colourRegisters) : cpuViewShows(pixels, video.colourRegisters);
}

}  // namespace

bool videoAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool windowOpen() { return w.window != nullptr; }

void repaintNeeded() { w.repaint = true; }

void openWindow() {
    if (w.window != nullptr || !videoAvailable()) return;
    int width = 0, height = 0;
    firstWindowSize(width, height);
    w.window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w.window == nullptr) {
        std::fprintf(stderr, "piledrop: cannot open a window: %s\n", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(w.window, shapeWidth, shapeHeight);
    w.gpu = graphicsCardAvailable() && gpuViewOpen(w.window);
    if (!w.gpu && !cpuViewOpen(w.window)) {
        std::fprintf(stderr, "piledrop: cannot draw in the window: %s\n", SDL_GetError());
        closeWindow();
        return;
    }
    w.repaint = true;
    SDL_StartTextInput();
}

void closeWindow() {
    if (w.window == nullptr) return;
    if (w.gpu) gpuViewClose();
    else cpuViewClose();
    SDL_DestroyWindow(w.window);
    w = WindowState{};
}

bool frameDiffers() { return w.repaint || !showsFrameBuffer(); }

void showFrame() {
    if (w.window == nullptr || !frameDiffers()) return;
    int width = 0, height = 0;
    if (w.gpu) gpuViewOutputSize(width, height);
    else cpuViewOutputSize(width, height);
    const PictureRect destination = pictureDestination(width, height);
    if (w.gpu) gpuViewDraw(video.frameBuffer.data(), video.colourRegisters, destination);
    else cpuViewDraw(video.frameBuffer.data(), video.colourRegisters, destination, w.repaint);
    w.repaint = false;
}

void toggleFullscreen() {
    if (w.window == nullptr) return;
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w.repaint = true;
}

void saveScreenshot() {
    // The first free number; the file is claimed before it is written, so an
    // existing picture is never overwritten.
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "piledrop-%04d.png", n);
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            std::fprintf(stderr, "piledrop: cannot save %s: %s\n", name, std::strerror(errno));
            return;
        }
        ::close(fd);
        if (!writeScreenPng(name)) {
            std::fprintf(stderr, "piledrop: cannot save %s\n", name);
            ::unlink(name);
        }
        return;
    }
    std::fprintf(stderr, "piledrop: no free screenshot number left\n");
}

}  // namespace sdlbackend
