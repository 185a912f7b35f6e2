// PNG pictures: the screen (the frame buffer through the colour registers),
// and any block of 8-bit RGB or RGBA pixels.
#pragma once
#include <cstdint>
#include <string>

// Each 6-bit component v is shown as v x 255 / 63, rounded. False on failure.
bool writeScreenPng(const std::string& path);
// Rows top to bottom, 3 (RGB) or 4 (RGBA, when alpha) bytes a pixel.
bool writePng(const std::string& path, uint32_t width, uint32_t height, bool alpha, const uint8_t* pixels);
