// The window, titled as the game: opened with the text mode of the start-up
// log, it shows the text screen or the graphics mode until the program ends.
// At each retrace the frame buffer and the colour registers are taken
// together, so a fade or a colour-cycling step never shows half done, and
// shown at the 4:3 shape of a monitor. Its size, full-screen state and place
// come from the port's options and go back to them at the end.
#include "sys/sdl/video/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "pc/clock.h"
#include "pc/frame_pacer.h"
#include "pc/key_wait.h"
#include "pc/video.h"
#include "sys/sdl/console/console_out.h"
#include "sys/sdl/input/window_event_watch.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/pause.h"
#include "sys/sdl/real_time.h"
#include "sys/sdl/video/gpu_probe.h"
#include "sys/sdl/video/text_view.h"
#include "sys/sdl/video/view.h"
#include "sys/sdl/video/window_icon.h"
#include "sys/sdl/video/window_scaling.h"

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
    // The text screen as last shown.
    uint64_t shownTextChanges = ~uint64_t{0};
    bool shownCursor = false;
    bool textShown = false;  // the window shows the text screen
    WindowPlace windowed;  // size and place out of full screen
    bool pointerHidden = false;
    std::string title = windowTitle;
    uint64_t titleNoteUntilNs = 0;  // real time; 0: the title is the window's own, no note
};
WindowState w;

// How long a note stays in the title.
constexpr uint64_t titleNoteNs = 5'000'000'000;

// The cursor of the text mode blinks every 16 retraces, as the VGA's did.
constexpr uint64_t cursorBlinkFrames = 16;

// The part of display i that windows may take (without its panels), else
// the whole display; false when the display tells neither.
bool displayArea(int i, SDL_Rect& area) {
    return SDL_GetDisplayUsableBounds(i, &area) == 0 || SDL_GetDisplayBounds(i, &area) == 0;
}

// The largest whole multiple of 320 x 240 that fits the desktop.
void firstWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 640, 480};
    displayArea(0, usable);
    const int k = std::max(1, std::min(usable.w / shapeWidth, usable.h / shapeHeight));
    width = k * shapeWidth;
    height = k * shapeHeight;
}

// Where the picture goes in the window's output of width x height pixels,
// under the player's scaling, centred on black.
PictureRect pictureDestination(int width, int height) {
    return scaledPictureRect(width, height, screenWidth, screenHeight, options.scaling);
}

// The text mode's cursor shows in the first half of each blink.
bool textCursorShown() { return (framesAt(gameNs()) / cursorBlinkFrames) % 2 == 0; }

// The window shows the frame buffer through the colour registers as they
// stand now (each view knows what it drew last).
bool showsFrameBuffer() {
    const uint8_t* pixels = video.frameBuffer.data();
    return w.gpu ? gpuViewShows(pixels, video.colourRegisters) : cpuViewShows(pixels, video.colourRegisters);
}

}  // namespace

uint64_t textCursorDueNs() {
    if (w.window == nullptr || video.mode != VideoMode::text) return pacing::never;
    return frameStartNs((framesAt(gameNs()) / cursorBlinkFrames + 1) * cursorBlinkFrames);
}

bool videoAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool windowOpen() { return w.window != nullptr; }

void repaintNeeded() { w.repaint = true; }

namespace {

// Positions are the desktop's to give where it has them (not on Wayland).
bool positionsKnown() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "wayland") != 0;
}

// Where the window is, as a place to open it at again. An X window manager
// puts the frame it draws around the window where the window was asked to
// be, while the window's position is its own, inside the frame: there the
// place kept is the frame's, the window's position less the frame's left
// and top edges (none without a window manager). Elsewhere a window is
// opened and found at the same place.
void framePosition(int& x, int& y) {
    SDL_GetWindowPosition(w.window, &x, &y);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) == 0) {
        x -= left;
        y -= top;
    }
}

WindowPlace currentPlace() {
    WindowPlace p = w.windowed;
    p.fullscreen = w.fullscreen;
    if (!w.fullscreen) {
        SDL_GetWindowSize(w.window, &p.width, &p.height);
        p.placed = positionsKnown();
        if (p.placed) framePosition(p.x, p.y);
    }
    return p;
}

// The largest size any display shows, and whether a window of width x
// height at x, y would show enough of itself on one of them to be found
// and moved (a place remembered from a display that is gone would not).
void largestDisplay(int& width, int& height) {
    width = height = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (!displayArea(i, bounds)) continue;
        width = std::max(width, bounds.w);
        height = std::max(height, bounds.h);
    }
}

bool onADisplay(int x, int y, int width, int height) {
    constexpr int enoughWidth = 100, enoughHeight = 50;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{x, y, width, height};
        SDL_Rect shown{};
        if (SDL_IntersectRect(&window, &bounds, &shown) == SDL_TRUE && shown.w >= std::min(width, enoughWidth) &&
            shown.h >= std::min(height, enoughHeight)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void openWindow() {
    if (w.window != nullptr || !videoAvailable()) return;
    // The answer is in by now, or nearly: the helper started with the program.
    const bool card = graphicsCardAvailable();
    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        firstWindowSize(width, height);
    } else {
        // No larger than the largest display (a size from the file may be
        // anything up to 16384 x 16384).
        int widest = 0, highest = 0;
        largestDisplay(widest, highest);
        if (widest > 0 && highest > 0) {
            width = std::max(shapeWidth, std::min(width, widest));
            height = std::max(shapeHeight, std::min(height, highest));
        }
    }
    // A remembered place on no display opens the window centred instead.
    const bool placed = options.placed && onADisplay(options.windowX, options.windowY, width, height);
    const int x = placed ? options.windowX : SDL_WINDOWPOS_CENTERED;
    const int y = placed ? options.windowY : SDL_WINDOWPOS_CENTERED;
    w.window = SDL_CreateWindow(w.title.c_str(), x, y, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (w.window == nullptr) {
        std::fprintf(stderr, "piledrop: cannot open a window: %s\n", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(w.window, shapeWidth, shapeHeight);
    watchWindowEvents(w.window);
    setWindowIcon(w.window);
    w.fullscreen = options.fullscreen;
    // Where it was asked to be is where its frame is (the window manager may
    // not have placed it yet).
    w.windowed = {false, width, height, placed && positionsKnown(), x, y};
    windowOpened(currentPlace());
    w.gpu = card && gpuViewOpen(w.window);
    if (!w.gpu && !cpuViewOpen(w.window)) {
        std::fprintf(stderr, "piledrop: cannot draw in the window: %s\n", SDL_GetError());
        closeWindow();
        return;
    }
    w.repaint = true;
    SDL_StartTextInput();
    updatePointer();
}

void closeWindow() {
    if (w.window == nullptr) return;
    stopWatchingWindowEvents();
    windowClosing(currentPlace());
    if (w.gpu) gpuViewClose();
    else cpuViewClose();
    SDL_DestroyWindow(w.window);
    w = WindowState{};
}

bool windowHidden() {
    return w.window != nullptr && (SDL_GetWindowFlags(w.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void showTitleNote(const std::string& note) {
    if (w.window == nullptr) return;
    SDL_SetWindowTitle(w.window, (w.title + " - " + note).c_str());
    w.titleNoteUntilNs = std::max<uint64_t>(realNs() + titleNoteNs, 1);
}

void updateTitle() {
    if (w.window == nullptr || w.titleNoteUntilNs == 0 || realNs() < w.titleNoteUntilNs) return;
    SDL_SetWindowTitle(w.window, w.title.c_str());
    w.titleNoteUntilNs = 0;
}

void updatePointer() {
    const bool hide = w.window != nullptr && (w.fullscreen || keyWait() == KeyWait::play);
    if (hide == w.pointerHidden) return;
    w.pointerHidden = hide;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void setWindowSubtitle(const std::string& subtitle) {
    w.title = subtitle.empty() ? std::string(windowTitle) : std::string(windowTitle) + " - " + subtitle;
    if (w.window != nullptr && w.titleNoteUntilNs == 0) SDL_SetWindowTitle(w.window, w.title.c_str());
}

bool frameDiffers() {
    if (w.repaint) return true;
    if (video.mode == VideoMode::text) return textCursorShown() != w.shownCursor || textScreenChanges() != w.shownTextChanges;
    return !showsFrameBuffer();
}

void showFrame() {
    if (w.window != nullptr && frameDiffers()) drawFrame();
}

void drawFrame() {
    if (w.window == nullptr) return;
    if (video.mode == VideoMode::text) {
        const bool cursor = textCursorShown();
        drawTextPicture(w.window, cursor, w.repaint || !w.textShown);
        w.shownCursor = cursor;
        w.shownTextChanges = textScreenChanges();
        w.repaint = false;
        w.textShown = true;
        return;
    }
    // The graphics picture is drawn whole when it follows the text screen.
    if (w.textShown) w.repaint = true;
    w.textShown = false;
    int width = 0, height = 0;
    if (w.gpu) gpuViewOutputSize(width, height);
    else cpuViewOutputSize(width, height);
    const PictureRect destination = pictureDestination(width, height);
    if (w.gpu) gpuViewDraw(video.frameBuffer.data(), video.colourRegisters, destination, w.repaint);
    else cpuViewDraw(video.frameBuffer.data(), video.colourRegisters, destination, w.repaint);
    w.repaint = false;
}

void toggleFullscreen() {
    if (w.window == nullptr) return;
    if (!w.fullscreen) w.windowed = currentPlace();
    w.fullscreen = !w.fullscreen;
    SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updatePointer();
    w.repaint = true;
}

}  // namespace sdlbackend
