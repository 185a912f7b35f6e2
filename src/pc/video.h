// Video services: the 320 x 200 frame buffer, the 256 colour registers,
// the vertical retrace and the video modes of the emulated VGA card.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint16_t screenWidth = 320;
constexpr uint16_t screenHeight = 200;
constexpr uint32_t screenBytes = 64000;

// 256 colours x (red, green, blue), each component 0-63.
using Palette = std::array<uint8_t, 768>;

// A 6-bit level of a colour register as the 8-bit level a modern screen
// shows: 0 stays 0, 63 becomes 255, rounded in between. Every picture of
// the screen (window, page, PNG) goes through this one rule.
constexpr uint8_t eightBitLevel(uint8_t six) { return static_cast<uint8_t>(((six & 63) * 255 + 31) / 63); }

enum class VideoMode : uint8_t { text, graphics };

struct VideoState {
    // 64000 visible bytes; offsets 64000-65535 are absorbed and never shown,
    // so every 16-bit offset lands inside the array.
    std::array<uint8_t, 65536> frameBuffer{};
    Palette colourRegisters{};   // the DAC: what the screen shows
    Palette workPalette{};       // what the registers were last loaded from
    Palette targetPalette{};     // the colours of the picture loaded last
    VideoMode mode = VideoMode::text;
    uint8_t savedVideoMode = 0;
    uint8_t savedDisplayPage = 0;
    uint64_t paletteLoads = 0;   // writePalette calls so far (the simulator's idle test)
};
extern VideoState video;

void clearScreen();

// Pixel access is the game's innermost loop: kept here so that every caller
// compiles it to a single store or load.
inline void putPixel(uint16_t offset, uint8_t colour) { video.frameBuffer[offset] = colour; }
inline uint8_t getPixel(uint16_t offset) { return video.frameBuffer[offset]; }

// Writes count bytes from offset on, exactly as count putPixel calls at
// offset, offset + 1, ... would: the 16-bit offset wraps from 65535 to 0.
inline void putPixelRow(uint16_t offset, const uint8_t* pixels, uint16_t count) {
    const std::size_t beforeWrap = std::min<std::size_t>(count, video.frameBuffer.size() - offset);
    std::memcpy(&video.frameBuffer[offset], pixels, beforeWrap);
    if (beforeWrap < count) std::memcpy(video.frameBuffer.data(), pixels + beforeWrap, count - beforeWrap);
}
void waitRetrace();                 // returns at the start of the next retrace
void writePalette();                // waitRetrace, then registers = workPalette
void readPalette();                 // waitRetrace, then workPalette = registers
void setColourRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void setGraphicsMode();             // 320 x 200 x 256, the default colours
void setTextMode();                 // 80 x 25 colour text, console reset
void saveVideoMode();
void restoreVideoMode();
bool probeDisplay();

// The colours mode 13h starts with.
Palette defaultGraphicsPalette();
