/*
 * Works out the picture's place in the window, and for one axis at a time a table of taps that the
 * drawing can reuse for every row or column. An empty window gives an empty rectangle.
 */
#include "sys/sdl/video/picture_layout.h"

#include <algorithm>
#include <cmath>

PictureRect pictureRect(int windowWidth, int windowHeight) {
    PictureRect r;
    if (windowWidth <= 0 || windowHeight <= 0) return r;
    // Cross-multiplied in 64 bits to avoid rounding and overflow. 1920 x 1080 compares 5760 with
    // 4320, so the height limits: 1440 x 1080 at x = 240.
    if (int64_t{windowWidth} * 3 > int64_t{windowHeight} * 4) {
        r.height = windowHeight;
        r.width = static_cast<int>(int64_t{windowHeight} * 4 / 3);
    } else {
        r.width = windowWidth;
        r.height = static_cast<int>(int64_t{windowWidth} * 3 / 4);
    }
    r.x = (windowWidth - r.width) / 2;
    r.y = (windowHeight - r.height) / 2;
    return r;
}

int sharpFactor(int outputLength, int sourceLength) {
    return std::clamp((outputLength + sourceLength - 1) / sourceLength, 1, 16);
}

std::vector<Tap> pictureTaps(int outputLength, int sourceLength) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(outputLength, 0)));
    if (outputLength <= 0 || sourceLength <= 0) return taps;
    const int factor = sharpFactor(outputLength, sourceLength);
    const int sharpLength = factor * sourceLength;
    const double step = static_cast<double>(sharpLength) / outputLength;
    for (int i = 0; i < outputLength; ++i) {
        // The centre of the output pixel in the enlarged picture.
        const double u = std::clamp((i + 0.5) * step - 0.5, 0.0, sharpLength - 1.0);
        const int s0 = static_cast<int>(std::floor(u));
        const int s1 = std::min(s0 + 1, sharpLength - 1);
        const int c0 = s0 / factor, c1 = s1 / factor;
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.first = static_cast<uint16_t>(c0);
        t.second = static_cast<uint16_t>(c1);
        // Only neighbours from different source pixels blend. For 960 from 200 the factor is 5;
        // output 4 falls at u = 4.1875, between source 0 and 1, with weight 48.
        t.weight = c0 == c1 ? 0 : static_cast<uint16_t>(std::lround((u - s0) * 256));
        if (t.weight == 0) t.second = t.first;
        // Rounding can reach 256, which means the second pixel alone.
        if (t.weight == 256) {
            t.first = t.second;
            t.weight = 0;
        }
    }
    return taps;
}
