/*
 * Turns palette indices into packed RGB, three bytes a pixel, with the taps of both axes worked
 * out once before the pixel loops.
 */
#include "sys/sdl/video/screenshot_picture.h"

#include "sys/sdl/video/picture_layout.h"

std::vector<uint8_t> scaledPicture(const uint8_t* pixels, int sourceWidth, int sourceHeight,
                                   const uint8_t (*colours)[3], int width, int height) {
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const std::vector<Tap> columns = pictureTaps(width, sourceWidth);
    const std::vector<Tap> rows = pictureTaps(height, sourceHeight);
    // Adding 128 rounds to the nearest level; weight 0 gives back a exactly.
    auto mix = [](unsigned a, unsigned b, unsigned w) { return static_cast<uint8_t>((a * (256 - w) + b * w + 128) >> 8); };
    for (int y = 0; y < height; ++y) {
        const Tap& ty = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Tap& tx = columns[static_cast<std::size_t>(x)];
            // Looks up the colour before any mixing, because a blend of two palette indices would
            // name an unrelated colour. Each index in pixels needs an entry in colours.
            const auto at = [&](int sy, int sx) { return colours[pixels[static_cast<std::size_t>(sy) * sourceWidth + sx]]; };
            uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // Mixes across within both source rows first, then down between the two results.
                const uint8_t top = mix(at(ty.first, tx.first)[c], at(ty.first, tx.second)[c], tx.weight);
                const uint8_t bottom = mix(at(ty.second, tx.first)[c], at(ty.second, tx.second)[c], tx.weight);
                out[c] = mix(top, bottom, ty.weight);
            }
        }
    }
    return rgb;
}

std::string screenshotName(int number) {
    std::string digits = std::to_string(number);
    // 7 becomes 0007; a number of more than four digits is kept whole.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "piledrop-" + digits + ".png";
}
