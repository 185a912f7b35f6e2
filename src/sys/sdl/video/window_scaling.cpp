/*
 * Both functions work from sizes alone: the integer search reports failure through its rectangle's
 * width, which decides whether the fit layout is used instead.
 */
#include "sys/sdl/video/window_scaling.h"

#include <cmath>

PictureRect integerPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight) {
    PictureRect r;
    if (sourceWidth <= 0 || sourceHeight <= 0) return r;
    // A 1920 x 1080 window, 320 x 200 source: a = 6 and 5 are too tall (1400, 1200 rows); a = 4, b
    // = 5 gives 1280 x 1000 at (320, 40).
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

PictureRect scaledPictureRect(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                              portoptions::Scaling scaling) {
    if (scaling == portoptions::Scaling::integer) {
        const PictureRect r = integerPictureRect(windowWidth, windowHeight, sourceWidth, sourceHeight);
        if (r.width > 0) return r;
    }
    // The source size plays no part here.
    return pictureRect(windowWidth, windowHeight);
}
