// The picture at its own size, 320 x 200 pixels of 32 bits, as a graphics
// card's texture is given it: only the pixels whose colour index or colour
// changed since the last frame are converted, and only the band of rows
// they lie in needs sending to the card. Pure arithmetic, no SDL.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "pc/video.h"

class TexelPicture {
public:
    struct Band {
        int top = 0, rows = 0;  // rows 0: nothing changed
    };
    // Takes in a frame of colour indices through colours (the 256 registers
    // in texels); whole: every pixel anew. Gives the rows to send.
    Band update(const uint8_t* pixels, const std::array<uint32_t, 256>& colours, bool whole);
    // The frame is the one taken in last, indices and colours.
    bool shows(const uint8_t* pixels, const std::array<uint32_t, 256>& colours) const;
    const uint32_t* texels() const { return texels_.data(); }

private:
    std::vector<uint32_t> texels_ = std::vector<uint32_t>(screenBytes);
    std::vector<uint8_t> indices_ = std::vector<uint8_t>(screenBytes);
    std::array<uint32_t, 256> colours_{};
    bool valid_ = false;
};
