// The emulated VGA card: frame buffer, DAC colour registers, retrace, modes.
#include "pc/video.h"

#include "pc/backend.h"
#include "pc/replay.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/text_screen.h"

VideoState video;

namespace {
constexpr uint8_t textModeNumber = 0x03;
constexpr uint8_t graphicsModeNumber = 0x13;

// The new mode and its cleared memory are in place before the backend is told. Entering the mode
// already set clears the picture all the same.
void enterMode(VideoMode mode) {
    video.mode = mode;
    video.frameBuffer.fill(0);  // a mode set clears video memory
    if (mode == VideoMode::graphics) {
        video.colourRegisters = defaultGraphicsPalette();
    } else {
        clearTextModeScreen();
    }
    backend::videoModeChanged();
}
}  // namespace

Palette defaultGraphicsPalette() {
    Palette p{};
    auto set = [&p](int index, uint8_t r, uint8_t g, uint8_t b) {
        p[index * 3] = r;
        p[index * 3 + 1] = g;
        p[index * 3 + 2] = b;
    };
    // The sixteen text colours.
    for (int i = 0; i < 16; ++i) set(i, TextColours[i][0], TextColours[i][1], TextColours[i][2]);
    // A ramp of greys.
    constexpr std::array<uint8_t, 16> greys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) set(16 + i, greys[i], greys[i], greys[i]);
    // Nine hue circles of 24 colours: three brightnesses, three saturations.
    constexpr std::array<std::array<uint8_t, 5>, 9> levels{{
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16}}};
    int index = 32;
    for (const auto& l : levels) {
        const uint8_t lo = l[0], hi = l[4];
        set(index++, lo, lo, hi);
        // Each leg leaves out the corner it starts from, which is already set, and the last stops
        // at k = 1 because k = 0 would give the opening blue again. So a circle takes 1 + 4 + 4 +
        // 4 + 4 + 4 + 3 = 24 entries, and nine fill 32 to 247.
        for (int k = 1; k <= 4; ++k) set(index++, l[k], lo, hi);      // red rises
        for (int k = 3; k >= 0; --k) set(index++, hi, lo, l[k]);      // blue falls
        for (int k = 1; k <= 4; ++k) set(index++, hi, l[k], lo);      // green rises
        for (int k = 3; k >= 0; --k) set(index++, l[k], hi, lo);      // red falls
        for (int k = 1; k <= 4; ++k) set(index++, lo, hi, l[k]);      // blue rises
        for (int k = 3; k >= 1; --k) set(index++, lo, l[k], hi);      // green falls
    }
    return p;  // 248-255 stay black
}

void clearScreen() { std::fill_n(video.frameBuffer.begin(), screenBytes, uint8_t{0}); }

void waitRetrace() {
    if (replayPlaying()) {
        playRead(replayfile::Read::retrace);
        backend::presentFrame();
        return;
    }
    // Adding one means a call during frame 7 waits for the start of frame 8, and a call just as
    // frame 8 starts waits for 9.
    const uint64_t next = framesAt(backend::clockNs()) + 1;
    backend::waitUntil(frameStartNs(next));
    // The clock is read again after the wait, so the number recorded is the retrace reached, even
    // if it lies past next.
    if (replayRecording()) recordRead(replayfile::Read::retrace, static_cast<int64_t>(framesAt(backend::clockNs())));
    backend::presentFrame();
}

void writePalette() {
    ++video.paletteLoads;
    // Waiting first puts the change after the frame that waitRetrace presents, so that frame still
    // has the old colours.
    waitRetrace();
    for (std::size_t i = 0; i < video.workPalette.size(); ++i) {
        video.colourRegisters[i] = video.workPalette[i] & 63;
    }
}

void readPalette() {
    waitRetrace();
    video.workPalette = video.colourRegisters;
}

// Takes effect without a retrace wait and leaves workPalette alone, so a later writePalette
// replaces the colour unless readPalette has fetched it first.
void setColourRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    video.colourRegisters[index * 3] = red & 63;
    video.colourRegisters[index * 3 + 1] = green & 63;
    video.colourRegisters[index * 3 + 2] = blue & 63;
}

void setGraphicsMode() { enterMode(VideoMode::graphics); }

void setTextMode() {
    enterMode(VideoMode::text);
    console.foreground = 7;
    console.background = 0;
    console.column = 1;
    console.row = 1;
}

// Only the mode number is kept: restoring goes through enterMode, which clears the picture rather
// than bringing it back.
void saveVideoMode() {
    video.savedVideoMode = video.mode == VideoMode::text ? textModeNumber : graphicsModeNumber;
    video.savedDisplayPage = 0;
}

void restoreVideoMode() {
    enterMode(video.savedVideoMode == graphicsModeNumber ? VideoMode::graphics : VideoMode::text);
}

bool probeDisplay() {
    // Playback answers from the recording and does not ask the backend.
    if (replayPlaying()) return playRead(replayfile::Read::probe) != 0;
    const bool present = backend::displayPresent();
    if (replayRecording()) recordRead(replayfile::Read::probe, present ? 1 : 0);
    return present;
}
