// The seven help pages.
#pragma once
#include <cstdint>
#include <string_view>

constexpr uint16_t helpPageCount = 7;

void showHelp();
// The text of page 1-7, drawn from text row 4, ended by "$".
std::string_view helpPageText(uint16_t page);
