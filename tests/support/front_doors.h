// The cases every front door must agree on (front_doors/keys.txt and
// front_doors/console.txt, which the browser test reads too): key presses
// and the keystrokes they make, console bytes and the cells they leave.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/keyboard.h"

struct FrontDoorPress {
    std::string name;  // KeyboardEvent.code
    uint8_t mods = 0;  // pc/key_composer.h's keymod bits
    std::optional<std::string> text;
};

struct FrontDoorKeyCase {
    std::string what;
    std::vector<FrontDoorPress> presses;
    std::vector<Keystroke> keys;
};

struct FrontDoorWrite {
    uint8_t attribute = 0;
    std::string bytes;
};

struct FrontDoorCell {
    int row = 0, column = 0;
    uint8_t code = 0, attribute = 0;
};

struct FrontDoorConsoleCase {
    std::string what;
    std::vector<FrontDoorWrite> writes;
    std::vector<FrontDoorCell> cells;
};

std::vector<FrontDoorKeyCase> frontDoorKeyCases();
std::vector<FrontDoorConsoleCase> frontDoorConsoleCases();
// The keystrokes as "scan/character ..." for messages.
std::string keystrokesText(const std::vector<Keystroke>& keys);
