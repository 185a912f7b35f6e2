// The high-score name entry.
#pragma once
#include <cstdint>

constexpr uint16_t maxNameLength = 27;

struct NameEntryState {
    uint16_t nameLength = 0;  // characters typed, 0-27
};
extern NameEntryState nameInput;

enum class NameEntryResult { typing, accepted };

void enterHighScore();
// The entry screen drawn and shown, the name field emptied.
void startNameEntry();
// One character code read from the keyboard, echoed on the screen.
NameEntryResult handleNameChar(uint8_t code);
