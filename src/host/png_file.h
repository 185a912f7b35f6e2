// PNG pictures: any block of 8-bit RGB or RGBA pixels, written with libpng.
#pragma once
#include <cstdint>
#include <string>

// Rows top to bottom, 3 (RGB) or 4 (RGBA, when alpha) bytes a pixel. False
// on failure.
bool writePng(const std::string& path, uint32_t width, uint32_t height, bool alpha, const uint8_t* pixels);
