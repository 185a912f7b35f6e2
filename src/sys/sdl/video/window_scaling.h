// Where the picture goes in the window under the player's scaling: "fit"
// (the largest 4:3 rectangle, see picture_layout.h) or "integer", where each
// pixel of the picture is a whole block of window pixels, the same size
// everywhere, with black borders around. Pure arithmetic, for tests.
#pragma once
#include <cmath>

#include "sys/sdl/options/port_options.h"
#include "sys/sdl/video/picture_layout.h"

// Whole multiples: the widest a x b blocks that fit, b the whole number
// nearest 1.2 a (the 4:3 shape of a 320 x 200 or 640 x 400 picture), so the
// shape stays within a few percent of the monitor's; an empty rectangle
// when not even one block per pixel fits.
inline PictureRect integerPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight) {
    PictureRect r;
    if (sourceWidth <= 0 || sourceHeight <= 0) return r;
    for (int a = windowWidth / sourceWidth; a >= 1; --a) {
        const int b = static_cast<int>(std::lround(1.2 * a));
        if (b * sourceHeight > windowHeight) continue;
        r.width = a * sourceWidth;
        r.height = b * sourceHeight;
        r.x = (windowWidth - r.width) / 2;
        r.y = (windowHeight - r.height) / 2;
        return r;
    }
    return r;
}

// The rectangle for a picture of sourceWidth x sourceHeight; integer
// scaling falls back to fit in a window too small for whole multiples.
inline PictureRect scaledPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                                     portoptions::Scaling scaling) {
    if (scaling == portoptions::Scaling::integer) {
        const PictureRect r = integerPictureRect(windowWidth, windowHeight, sourceWidth, sourceHeight);
        if (r.width > 0) return r;
    }
    return pictureRect(windowWidth, windowHeight);
}
