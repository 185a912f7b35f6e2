// The text screen's picture in the window, and as RGB rows for screenshots.
#pragma once
#include <SDL_video.h>

#include <cstdint>
#include <vector>

namespace sdlbackend {

// whole: the window's picture must be drawn again whole (it was exposed,
// resized, or showed the graphics mode).
void drawTextPicture(SDL_Window* window, bool cursorShown, bool whole);
// The text screen's picture at width x height, as RGB rows.
std::vector<uint8_t> textPictureRgb(bool cursorShown, int width, int height);

}  // namespace sdlbackend
