/*
 * Each pixel's byte picks three consecutive colour registers, so colour 5 takes registers 15 to 17
 * through eightBitLevel.
 */
#include "pc/screen_rgb.h"

#include "pc/video.h"

std::vector<uint8_t> screenRgb() {
    std::vector<uint8_t> rgb(std::size_t{screenBytes} * 3);
    for (uint32_t i = 0; i < screenBytes; ++i) {
        const uint8_t colour = video.frameBuffer[i];
        for (uint32_t c = 0; c < 3; ++c) rgb[i * 3 + c] = eightBitLevel(video.colourRegisters[colour * 3 + c]);
    }
    return rgb;
}
