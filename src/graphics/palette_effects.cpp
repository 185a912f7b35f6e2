// Fades to and from black, the instant show and blank, and the colour
// cycling that runs while a screen waits for a key.
#include "graphics/palette_effects.h"

#include "pc/keyboard.h"
#include "pc/video.h"

CycleState cycle;

namespace {

constexpr int rampColours = 95;
constexpr int fadeSteps = 63;
constexpr uint8_t firstCycledColour = 239;
constexpr int cycledColours = 14;
constexpr int16_t topPhase = 240;  // past this the cycle turns back
constexpr uint8_t textBlue = 40;   // colour 0 of text screens: (0, 0, 40)

// Red and green of the 95 ramp colours; blue is 0 in all of them.
constexpr std::array<uint8_t, rampColours * 2> CycleRedGreen = {
    8,  0,  8,  0,  12, 0,  14, 0,  16, 0,  17, 0,  16, 0,  21, 0,  20, 0,  24, 0,
    24, 0,  28, 0,  30, 0,  32, 0,  33, 0,  32, 0,  37, 0,  36, 0,  40, 0,  42, 0,
    44, 0,  46, 0,  48, 0,  49, 0,  51, 0,  53, 0,  55, 0,  56, 0,  58, 0,  60, 0,
    62, 0,  63, 0,  63, 0,  62, 1,  61, 0,  60, 0,  59, 4,  58, 5,  57, 6,  57, 4,
    56, 4,  55, 8,  54, 9,  53, 10, 52, 8,  51, 12, 51, 12, 50, 13, 49, 12, 48, 12,
    47, 16, 46, 17, 45, 18, 44, 16, 44, 16, 43, 20, 42, 21, 41, 22, 40, 20, 36, 24,
    36, 25, 38, 25, 37, 24, 36, 24, 32, 28, 32, 29, 33, 30, 32, 28, 28, 28, 28, 32,
    30, 33, 29, 32, 28, 32, 24, 36, 24, 37, 25, 38, 24, 36, 20, 40, 20, 40, 22, 41,
    21, 42, 20, 43, 16, 44, 16, 45, 17, 46, 16, 47, 12, 48, 12, 48, 14, 49, 13, 50,
    12, 51, 8,  52, 8,  53, 9,  54, 8,  55,
};

constexpr std::array<uint16_t, 285> makeCycleTable() {
    std::array<uint16_t, 285> table{};
    for (int c = 0; c < rampColours; ++c) {
        table[3 * c] = CycleRedGreen[2 * c];
        table[3 * c + 1] = CycleRedGreen[2 * c + 1];
        table[3 * c + 2] = 0;
    }
    return table;
}

// A fade step drops at most one waiting key, keeping it as the last key read.
void takeWaitingKey() {
    if (keyReady()) {
        keyboard.lastKey = readScanCode();
    }
}

}  // namespace

const std::array<uint16_t, 285> CycleTable = makeCycleTable();

void fadeOut() {
    readPalette();  // start from what is shown, cycled colours included
    for (int step = 0; step < fadeSteps; ++step) {
        takeWaitingKey();
        writePalette();
        for (uint8_t& component : video.workPalette) {
            if (component > 0) {
                --component;
            }
        }
    }
}

void fadeIn() {
    for (int step = 0; step < fadeSteps; ++step) {
        takeWaitingKey();
        writePalette();
        for (std::size_t i = 0; i < video.workPalette.size(); ++i) {
            if (video.workPalette[i] < video.targetPalette[i]) {
                ++video.workPalette[i];
            }
        }
    }
}

void showPalette() {
    video.workPalette = video.targetPalette;
    video.workPalette[0] = 0;
    video.workPalette[1] = 0;
    video.workPalette[2] = textBlue;
    writePalette();
}

void blankPalette() {
    video.workPalette.fill(0);
    video.workPalette[2] = textBlue;
    writePalette();
}

void cycleColours() {
    waitRetrace();
    if (cycle.cyclePhase < 0 || cycle.cyclePhase > topPhase + 3) {
        cycle.cyclePhase = 0;  // never read outside the ramp
    }
    for (int k = 0; k < cycledColours; ++k) {
        const std::size_t at = static_cast<std::size_t>(cycle.cyclePhase + 3 * k);
        setColourRegister(static_cast<uint8_t>(firstCycledColour + k),
                          static_cast<uint8_t>(CycleTable[at] & 0xFF),
                          static_cast<uint8_t>(CycleTable[at + 1] & 0xFF),
                          static_cast<uint8_t>(CycleTable[at + 2] & 0xFF));
    }
    cycle.cyclePhase = static_cast<int16_t>(cycle.cyclePhase + (cycle.cycleBackward == 0 ? 3 : -3));
    if (cycle.cyclePhase > topPhase && cycle.cycleBackward == 0) {
        cycle.cycleBackward = 1;
    }
    if (cycle.cyclePhase < 0 && cycle.cycleBackward == 1) {
        cycle.cycleBackward = 0;
        cycle.cyclePhase = 0;
    }
}
