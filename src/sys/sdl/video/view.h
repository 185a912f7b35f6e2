// The two ways the window shows the picture: through a graphics card's
// renderer (it scales), or drawn by the processor straight into the window's
// own pixels (used where there is no graphics card, such as a virtual X
// server; only what changed is drawn and sent again). The window chooses
// where in its output the picture goes; each view draws it there.
#pragma once
#include <SDL_pixels.h>
#include <SDL_video.h>

#include <cstdint>

#include "pc/video.h"
#include "sys/sdl/video/picture_layout.h"

namespace sdlbackend {

// Each view knows the frame it drew last: true when pixels and colours are
// that frame's (false before its first draw).
bool gpuViewOpen(SDL_Window* window);  // false: no renderer with a graphics card
void gpuViewClose();
bool gpuViewShows(const uint8_t* pixels, const Palette& colours);
void gpuViewOutputSize(int& width, int& height);  // real pixels, also on high-DPI screens
// repaint: every texel anew (the card may have lost them).
void gpuViewDraw(const uint8_t* pixels, const Palette& colours, const PictureRect& destination, bool repaint);

bool cpuViewOpen(SDL_Window* window);
void cpuViewClose();
bool cpuViewShows(const uint8_t* pixels, const Palette& colours);
void cpuViewOutputSize(int& width, int& height);
// Draws what changed since the last draw, or everything on a repaint.
void cpuViewDraw(const uint8_t* pixels, const Palette& colours, const PictureRect& destination, bool repaint);

// A window surface the processor can draw into as it is: 32-bit pixels of
// four 8-bit channels.
bool eightBitChannels(const SDL_PixelFormat* f);

}  // namespace sdlbackend
