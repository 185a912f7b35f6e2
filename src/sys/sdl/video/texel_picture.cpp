/*
 * Turns a frame of colour indices into 32-bit texels by comparing it with the indices and colours
 * kept from the update before. update replaces those copies as it goes, so each call measures
 * changes against the last one, while shows only reads them. Until the first update they hold no
 * frame, so valid_ forces that update to convert every pixel.
 */
#include "sys/sdl/video/texel_picture.h"

#include <cstring>

TexelPicture::Band TexelPicture::update(const uint8_t* pixels, const std::array<uint32_t, 256>& colours,
                                        bool whole) {
    whole = whole || !valid_;
    std::array<bool, 256> changed{};
    bool anyColour = false;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        changed[i] = whole || colours[i] != colours_[i];
        anyColour |= changed[i];
    }
    colours_ = colours;
    valid_ = true;
    int top = screenHeight, bottom = -1;
    for (int y = 0; y < screenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * screenWidth;
        const uint8_t* now = pixels + at;
        uint8_t* before = &indices_[at];
        const bool newIndices = std::memcmp(now, before, screenWidth) != 0;
        if (!newIndices && !anyColour) continue;
        uint32_t* out = &texels_[at];
        bool any = false;
        for (int x = 0; x < screenWidth; ++x) {
            // A changed colour counts only where a pixel uses it, so a row without that index
            // stays out of the band.
            if (now[x] == before[x] && !changed[now[x]]) continue;
            out[x] = colours[now[x]];
            any = true;
        }
        if (newIndices) std::memcpy(before, now, screenWidth);
        if (!any) continue;
        if (top > y) top = y;
        bottom = y;
    }
    if (bottom < 0) return {};
    // Unchanged rows in between are included: changes in rows 10 and 14 alone give {10, 5}.
    return {top, bottom - top + 1};
}

bool TexelPicture::shows(const uint8_t* pixels, const std::array<uint32_t, 256>& colours) const {
    return valid_ && colours == colours_ && std::memcmp(pixels, indices_.data(), screenBytes) == 0;
}
