// Screenshots as the player sees the picture: at the 4:3 shape of the
// monitor, 1280 x 960, enlarged with the window's own hard edges (a blend
// only at the seams), and their names. Pure: tests use it without a
// display.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int screenshotWidth = 1280;
constexpr int screenshotHeight = 960;

// RGB rows of the picture (one colour index per source pixel, colours as
// 8-bit red, green, blue) at width x height.
std::vector<uint8_t> scaledPicture(const uint8_t* pixels, int sourceWidth, int sourceHeight,
                                   const uint8_t (*colours)[3], int width, int height);

// "piledrop-0001.png" for 1, and so on.
std::string screenshotName(int number);
