// The screen as a PNG picture: the frame buffer through the colour registers.
#pragma once
#include <string>

// Each 6-bit component v is shown as v x 255 / 63, rounded. False on failure.
bool writeScreenPng(const std::string& path);
