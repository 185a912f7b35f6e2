// The text console (start-up log and error messages), formatted text,
// and the program exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/text_screen.h"

struct ConsoleState {
    uint8_t foreground = 7;
    uint8_t background = 0;
    uint8_t column = 1;  // 1-based cursor
    uint8_t row = 1;
    // What the text mode shows: the console's text as the BIOS teletype
    // wrote it, the same for every backend, and a count of its changes.
    TextScreen screen;
    uint64_t screenChanges = 0;
};
extern ConsoleState console;

void clearConsole();
// A mode set: the text screen blank in the normal colours.
void clearTextModeScreen();
// A backend's own words on the text screen (after an error, where the game
// looked for its files), in this attribute.
void writeConsoleScreen(std::string_view text, uint8_t attribute);
void setConsoleColours(uint8_t foreground, uint8_t background);
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void moveCursor(uint8_t column, uint8_t row);
void printText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into buffer, never past size bytes (the result is always ended).
void formatText(uint8_t* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void exitProgram(int status);
