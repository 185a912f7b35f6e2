// Where the 320 x 200 picture goes in a window of a given size, and how each
// window pixel is taken from it: the picture keeps the 4:3 shape of a
// monitor, centred on black bars; it is enlarged by whole numbers with hard
// pixel edges, then brought to the final size with a linear filter, so only
// the seams between source pixels are blended. Pure arithmetic, no SDL, so
// tests can use it as it is.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// One window column (or row): the two source columns (rows) it lies between
// and the weight of the second, 0-256 (0: the first alone).
struct Tap {
    uint16_t first = 0, second = 0;
    uint16_t weight = 0;
};

// Two 32-bit pixels mixed channel by channel: a + (b - a) x weight / 256.
inline uint32_t blendPixels(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t v = 256 - weight;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t ga = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * weight)) & 0xFF00FF00u;
    return rb | ga;
}

// The largest 4:3 rectangle that fits, centred.
inline PictureRect pictureRect(int windowWidth, int windowHeight) {
    PictureRect r;
    if (windowWidth <= 0 || windowHeight <= 0) return r;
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

// The whole-number enlargement used before the filter.
inline int sharpFactor(int outputLength, int sourceLength) {
    // Enlarge to at least the output size, so the filter only ever shrinks
    // (by less than half) and each source pixel keeps hard edges.
    return std::clamp((outputLength + sourceLength - 1) / sourceLength, 1, 16);
}

// Taps for an output length from a source length (320 or 200).
inline std::vector<Tap> pictureTaps(int outputLength, int sourceLength) {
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
        t.weight = c0 == c1 ? 0 : static_cast<uint16_t>(std::lround((u - s0) * 256));
        if (t.weight == 0) t.second = t.first;
        if (t.weight == 256) {
            t.first = t.second;
            t.weight = 0;
        }
    }
    return taps;
}
