// The main routine, the title, the main menu and the shared screen wait.
#pragma once
#include <array>
#include <cstdint>

struct MenuState {
    uint16_t menuCursor = 1;
    uint16_t hiddenSequencePos = 0;
};
extern MenuState menu;
extern const std::array<uint8_t, 6> hiddenSequence;

// The hidden message: 70 characters and a zero byte, every byte kept raised
// by hiddenMessageOffset (modulo 256) except while it is being shown.
constexpr uint8_t hiddenMessageOffset = 77;
extern std::array<uint8_t, 71> hiddenMessage;

[[noreturn]] void programMain();
void showTitle();
void drawMainMenu();
[[noreturn]] void runMainMenu();
void showHiddenMessage();
// Steps 1 and 2 of every front-end screen: black palette, cleared screen.
// The screen then draws itself and calls showPalette.
void beginScreen();
// The wait of every front-end screen: cycle the colours until a key is
// waiting, then read it into lastKey.
void waitForKey();
