// Fades, the instant show and blank, and the colour cycling.
#include <algorithm>
#include <vector>

#include "graphics/palette_effects.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "test_support.h"

namespace {

using PaletteTest = ProgramTest;

// Component bytes run 0 to 63 and start again, so the 768 bytes hold twelve 63s. Those are the
// entries that tell a limit of 62 from a plain copy.
Palette rampPalette() {
    Palette p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i % 64);
    return p;
}

TEST_F(PaletteTest, FadeInTakes63FramesAndShowsEachTargetCappedAt62) {
    video.targetPalette = rampPalette();
    video.workPalette.fill(0);
    const uint64_t start = elapsedFrames();

    fadeIn();

    EXPECT_EQ(elapsedFrames() - start, 63u);
    // The work palette ends with the full target values, 63s included. Only the registers stop at
    // 62, so the two differ wherever the target holds 63.
    EXPECT_EQ(video.workPalette, video.targetPalette);
    for (std::size_t i = 0; i < video.colourRegisters.size(); ++i) {
        ASSERT_EQ(video.colourRegisters[i], std::min<uint8_t>(video.targetPalette[i], 62)) << i;
    }
}

TEST_F(PaletteTest, FadeOutStartsFromTheShownColoursAndLowersThemBy62) {
    // The registers hold colours that workPalette does not (as after cycling).
    video.colourRegisters = rampPalette();
    // With the work palette at zero, a fade that started from it would leave no 1s in the
    // registers, so the check below proves that the registers were read.
    video.workPalette.fill(0);
    const uint64_t start = elapsedFrames();

    fadeOut();

    EXPECT_EQ(elapsedFrames() - start, 64u);  // the read waits one retrace, then 63 steps
    EXPECT_TRUE(std::all_of(video.workPalette.begin(), video.workPalette.end(),
                            [](uint8_t c) { return c == 0; }));
    for (std::size_t i = 0; i < video.colourRegisters.size(); ++i) {
        // Each component drops by 62 and stops at zero: 63 leaves 1, while 62 and 10 both leave 0.
        ASSERT_EQ(video.colourRegisters[i], i % 64 > 62 ? 1 : 0) << i;
    }
}

TEST_F(PaletteTest, FadeAlwaysTakesItsStepsAndSwallowsOneKeyPerStep) {
    // Already at the goal: still 63 frames. Three waiting keys are taken by
    // the first three steps and the last one stays in lastKey.
    video.targetPalette.fill(0);
    // Work and target palettes are equal from the start, so a fade that stopped on reaching its
    // goal would fail the frame count.
    video.workPalette.fill(0);
    queueScanCodes({scan::a, scan::s, scan::d});
    const uint64_t start = elapsedFrames();

    fadeIn();

    EXPECT_EQ(elapsedFrames() - start, 63u);
    EXPECT_EQ(keystrokesWaiting(), 0u);
    EXPECT_EQ(keyboard.lastKey, scan::d);
}

TEST_F(PaletteTest, ShowAndBlankMakeColourZeroDarkBlue) {
    video.targetPalette = rampPalette();
    // Colour zero is full white in the target, so the dark blue expected below cannot have come
    // from there.
    video.targetPalette[0] = video.targetPalette[1] = video.targetPalette[2] = 63;

    showPalette();
    EXPECT_EQ(video.colourRegisters[0], 0);
    EXPECT_EQ(video.colourRegisters[1], 0);
    EXPECT_EQ(video.colourRegisters[2], 40);
    EXPECT_TRUE(std::equal(video.colourRegisters.begin() + 3, video.colourRegisters.end(),
                           video.targetPalette.begin() + 3));

    blankPalette();
    EXPECT_EQ(video.colourRegisters[2], 40);
    // Of the 768 components only the blue of colour zero is not 0, which leaves 767.
    EXPECT_EQ(std::count(video.colourRegisters.begin(), video.colourRegisters.end(), 0), 767);
    EXPECT_EQ(video.workPalette, video.colourRegisters);
}

TEST_F(PaletteTest, CycleSweepsUpAndBackOneStepPerFrame) {
    // Phases shown: 0, 3, ..., 243, 240, ..., 3, 0: 163 a sweep, so 0 shows
    // twice in a row where one sweep meets the next.
    std::vector<int> sweep;
    for (int p = 0; p <= 243; p += 3) sweep.push_back(p);
    for (int p = 240; p >= 3; p -= 3) sweep.push_back(p);
    sweep.push_back(0);
    ASSERT_EQ(sweep.size(), 163u);
    std::vector<int> expected = sweep;
    // Two sweeps, 326 steps, also cover the turn from the end of one sweep into the next.
    expected.insert(expected.end(), sweep.begin(), sweep.end());

    video.colourRegisters.fill(17);
    video.workPalette.fill(5);
    const Palette untouched = video.colourRegisters;
    const uint64_t start = elapsedFrames();
    std::vector<int> shown;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        // The phase is read before the call because cycleColours shows the current phase and then
        // moves it on.
        const int phase = cycle.cyclePhase;
        shown.push_back(phase);
        cycleColours();
        for (int k = 0; k < 14; ++k) {
            for (int c = 0; c < 3; ++c) {
                // The phase is a byte offset into the table, three bytes to a colour. At phase 243
                // the last of the 14 colours ends at byte 243 + 39 + 2 = 284, the final byte of
                // the 95 entries.
                ASSERT_EQ(video.colourRegisters[3 * (239 + k) + c], CycleTable[phase + 3 * k + c])
                    << "phase " << phase << " colour " << 239 + k;
            }
        }
    }

    EXPECT_EQ(shown, expected);
    EXPECT_EQ(elapsedFrames() - start, expected.size());
    EXPECT_TRUE(std::equal(video.colourRegisters.begin(), video.colourRegisters.begin() + 3 * 239,
                           untouched.begin()));
    // Colours 239 to 252 cycle, so the registers from colour 253 on must keep their fill.
    EXPECT_TRUE(std::equal(video.colourRegisters.begin() + 3 * 253, video.colourRegisters.end(),
                           untouched.begin() + 3 * 253));
    // Cycling writes the registers alone, which is why a later fade out cannot rely on the work
    // palette.
    EXPECT_EQ(std::count(video.workPalette.begin(), video.workPalette.end(), 5), 768);
}

TEST_F(PaletteTest, CycleTableRampEnds) {
    // Spot checks at the ends and the turn of the ramp; blue is 0 throughout.
    EXPECT_EQ(CycleTable[0], 8);
    // Entry 33 is the turn: red stands at 62 and green at 1. By entry 94, the last, red is back at
    // 8 and green has reached 55.
    EXPECT_EQ(CycleTable[3 * 33], 62);
    EXPECT_EQ(CycleTable[3 * 33 + 1], 1);
    EXPECT_EQ(CycleTable[3 * 94], 8);
    EXPECT_EQ(CycleTable[3 * 94 + 1], 55);
    for (std::size_t c = 0; c < 95; ++c) ASSERT_EQ(CycleTable[3 * c + 2], 0) << c;
}

}  // namespace
