// The text console, formatted text, and the program exit.
#include "pc/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "pc/backend.h"
#include "pc/bios_font.h"
#include "pc/files.h"
#include "pc/replay.h"
#include "pc/video.h"

ConsoleState console;

namespace {
constexpr uint8_t graphicsTextColumns = 40;
constexpr uint8_t graphicsTextRows = 25;
constexpr uint8_t biosTextColour = 15;

// Measures on a copy of args first, because vsnprintf uses up the list it is given and the second
// call needs it untouched. A format error or an empty result gives an empty string.
std::string formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // The extra byte is for the ending zero that vsnprintf writes; resize drops it again. "abc"
    // measures 3, is written into 4 bytes and comes back as 3.
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// The BIOS teletype of the graphics mode: characters in 8 x 8 cells at the
// cursor, carriage return and line feed move it.
void drawOnGraphicsScreen(const std::string& textOut) {
    for (unsigned char c : textOut) {
        if (c == '\r') {
            console.column = 1;
            continue;
        }
        if (c == '\n') {
            if (console.row < graphicsTextRows) ++console.row;
            continue;
        }
        // The wrap waits for the next printed character: one drawn in column 40 leaves the cursor
        // at 41, so a "\r\n" after a full line moves down one row, not two. Nothing scrolls: on
        // row 25 the text starts over on the same row.
        if (console.column > graphicsTextColumns) {
            console.column = 1;
            if (console.row < graphicsTextRows) ++console.row;
        }
        const auto& glyph = biosGlyph(c);
        // The cursor counts from 1, pixels from 0: column 3, row 2 starts at x 16, y 8.
        const uint32_t x0 = (console.column - 1u) * 8u;
        const uint32_t y0 = (console.row - 1u) * 8u;
        for (uint32_t y = 0; y < 8; ++y) {
            for (uint32_t x = 0; x < 8; ++x) {
                // Bit 7 is the leftmost pixel. Unlit pixels are drawn as 0, so a character wipes
                // out what its cell held.
                const bool lit = (glyph[y] >> (7 - x)) & 1;
                putPixel(static_cast<uint16_t>((y0 + y) * screenWidth + x0 + x), lit ? biosTextColour : 0);
            }
        }
        ++console.column;
    }
}

// Text of the text mode on its screen, in the console's colours.
void writeOnTextScreen(const std::string& text) {
    // Empty text returns here too, so that screenChanges does not count a change that never
    // happened.
    if (video.mode != VideoMode::text || text.empty()) return;
    writeTextScreen(console.screen, text, textAttribute(console.foreground, console.background));
    ++console.screenChanges;
}
}  // namespace

void clearConsole() {
    console.column = 1;
    console.row = 1;
    clearTextScreen(console.screen, textAttribute(console.foreground, console.background));
    ++console.screenChanges;
    backend::consoleCleared();
}

void clearTextModeScreen() {
    clearTextScreen(console.screen, normalAttribute);
    ++console.screenChanges;
}

void writeConsoleScreen(std::string_view text, uint8_t attribute) {
    writeTextScreen(console.screen, text, attribute);
    ++console.screenChanges;
}

void setConsoleColours(uint8_t foreground, uint8_t background) {
    // Keeps the low four bits, so the colour stays within 0-15: 23 becomes 7.
    console.foreground = foreground & 15;
    console.background = background & 15;
    backend::consoleColoursChanged();
}

void consolePrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string out = formatted(format, args);
    va_end(args);
    writeOnTextScreen(out);
    backend::consoleWrite(out);
}

// Both count from 1; 0 is not a valid place, as drawOnGraphicsScreen subtracts 1 from each.
void moveCursor(uint8_t column, uint8_t row) {
    console.column = column;
    console.row = row;
}

void printText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string out = formatted(format, args);
    va_end(args);
    // At most one of the two screens takes the text, since writeOnTextScreen returns outside text
    // mode; the backend gets it in either mode.
    if (video.mode == VideoMode::graphics) drawOnGraphicsScreen(out);
    writeOnTextScreen(out);
    backend::consoleWrite(out);
}

void formatText(uint8_t* buffer, std::size_t size, const char* format, ...) {
    // With no bytes there is no room even for the ending zero. Otherwise long text is cut: size 4
    // turns "12345" into "123".
    if (size == 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(reinterpret_cast<char*>(buffer), size, format, args);
    va_end(args);
}

void exitProgram(int status) {
    // The replay hears of the end before abandonOpenFiles reports the dropped files to it. Both
    // must come before terminate, after which nothing here runs.
    replayProgramEnds(status);
    abandonOpenFiles();
    backend::terminate(status);
}
