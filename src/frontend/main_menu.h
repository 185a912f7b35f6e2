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

[[noreturn]] void programMain();
void showTitle();
void drawMainMenu();
[[noreturn]] void runMainMenu();
void showHiddenMessage();
void waitForKey();
