// The four large buffers allocated at start-up and kept for the whole run.
#pragma once
#include <cstdint>

constexpr uint32_t scrBufferBytes = 64008;
constexpr uint32_t clipBufferBytes = 64008;
constexpr uint32_t fontBufferBytes = 8072;
constexpr uint32_t glyphBufferBytes = 25608;

struct ProgramBuffers {
    uint16_t buffersAllocated = 0;
    uint8_t* scrBuffer = nullptr;    // the saved play screen
    uint8_t* clipBuffer = nullptr;   // picture files as read
    uint8_t* fontBuffer = nullptr;   // the 8 x 8 font
    uint8_t* glyphBuffer = nullptr;  // the 16 x 16 glyphs
};
extern ProgramBuffers buffers;

void freeProgramBuffers();  // in allocation order; safe on empty pointers
