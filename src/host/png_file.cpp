/*
 * Writes 8-bit RGB or RGBA pixels, rows packed from the top down, to a PNG through libpng.
 */
#include "host/png_file.h"

#include <png.h>

#include <cstdio>

#include "host/utf8_path.h"

bool writePng(const std::string& path, uint32_t width, uint32_t height, bool alpha, const uint8_t* pixels) {
    std::FILE* out = openStream(path, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in the libpng calls below jumps back here with a nonzero value, so one branch
    // cleans up for all of them.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = std::size_t{width} * (alpha ? 4 : 3);
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, pixels + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out buffered bytes, so a full disk may show only here.
    return std::fclose(out) == 0;
}
