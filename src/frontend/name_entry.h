// The high-score name entry.
#pragma once
#include <cstdint>

constexpr uint16_t maxNameLength = 27;

// The character codes a name may hold: 32 to 122, but for "$", which would
// end the names text early and hide every name below it.
constexpr bool takesNameChar(uint8_t code) { return code >= 32 && code <= 122 && code != '$'; }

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
