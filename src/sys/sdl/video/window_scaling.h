// Where the picture goes in the window under the player's scaling: "fit"
// (the largest 4:3 rectangle, see picture_layout.h) or "integer", where each
// pixel of the picture is a whole block of window pixels, the same size
// everywhere, with black borders around. Pure arithmetic.
#pragma once
#include "sys/sdl/options/port_options.h"
#include "sys/sdl/video/picture_layout.h"

// Whole multiples: the widest a x b blocks that fit, b the whole number
// nearest 1.2 a (the 4:3 shape of a 320 x 200 or 640 x 400 picture), so the
// shape stays within a few percent of the monitor's; an empty rectangle
// when not even one block per pixel fits.
PictureRect integerPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight);

// The rectangle for a picture of sourceWidth x sourceHeight; integer
// scaling falls back to fit in a window too small for whole multiples.
PictureRect scaledPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                              portoptions::Scaling scaling);
