// Helpers for the tests of the screens and the store: a run folder of its
// own for each test, and fonts whose glyphs paint their own code, so a text
// cell on the screen can be read back as the character drawn there.
#pragma once
#include <cstring>
#include <string>

#include "pc/fatal_error.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/null/headless.h"
#include "sim_runner.h"
#include "test_support.h"

class ScreensTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        allocateBuffersForTest();
        for (uint16_t code = 0; code < 126; ++code)
            std::memset(buffers.fontBuffer + 64 * code, code, 64);
    }
    // Every glyph of the 16 x 16 sheet painted with its own code.
    static void fillGlyphsWithCodes() {
        for (uint16_t g = 0; g < 100; ++g) std::memset(buffers.glyphBuffer + 256 * g, g + 32, 256);
    }
};

// Runs body until it has waited a second of virtual time with nothing left
// to read (a waiting screen polls for ever): gives the exit status, 124.
template <typename Body>
int statusWhenIdle(Body body) {
    headless::config.maxNs = headless::now() + 1'000'000'000ULL;
    const int status = exitStatusOf(body);
    headless::config.maxNs = headless::Config{}.maxNs;
    return status;
}

// Whether the console's last line is the game's error message `code`.
inline bool endsWithError(uint16_t code) {
    return headless::consoleText().ends_with("\r\nError #" + std::to_string(code) + ": " + errorMessage(code) + "!\r\n");
}

// The characters drawn with the 8 x 8 font on text row `row`, from `column`
// on; a cell where nothing was drawn reads as a blank.
inline std::string textRow(uint16_t row, uint16_t column = 0, uint16_t count = 40) {
    std::string s;
    for (uint16_t c = column; c < column + count && c < 40; ++c) {
        const uint8_t v = video.frameBuffer[2560 * row + 8 * c];
        s += v == 0 ? ' ' : char(v);
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
