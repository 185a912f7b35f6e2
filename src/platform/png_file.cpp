/*
 * Turns the colour numbers of the frame buffer into RGB rows, reusing one row buffer, and hands
 * them to libpng in order from the top.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/video.h"

bool writeScreenPng(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back here with a non-zero value, so late failures
    // share this cleanup.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(screenWidth * 3);
    for (uint32_t y = 0; y < screenHeight; ++y) {
        for (uint32_t x = 0; x < screenWidth; ++x) {
            const uint8_t colour = video.frameBuffer[y * screenWidth + x];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = video.colourRegisters[colour * 3 + c] & 63;
                // Adding 31 rounds to nearest: 32 gives 8191 / 63 = 130, where 8160 / 63 would be
                // cut to 129.
                row[x * 3 + c] = static_cast<png_byte>((v * 255 + 31) / 63);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show only here.
    return std::fclose(out) == 0;
}
