// The graphics screen as a picture: the frame buffer through the colour
// registers as they stand now, 320 x 200 RGB pixels, rows from the top.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> screenRgb();
