// Controller buttons as the keystrokes the game reads. One mapping serves
// every device: a controller in the window, a gamepad or the touch bar in
// the browser. What a button gives depends on the kind of key wait (a move
// in play, the cursor in the menu, Y or N at a question, a letter in the
// name entry); the moves of play are the active key set's own keys, so they
// work in any key set; a held button repeats as a held key does. Nothing
// here touches a device: the backends hand in what is held and the time.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/falling_piece.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"

namespace pad {

// The abstract buttons, one bit each (the page's PD.pad.button holds the
// same bits): the d-pad (and the left stick), A south, B east, X west, Y
// north, Start, and Back (Select).
enum Button : uint16_t {
    up = 1, down = 2, left = 4, right = 8, a = 16, b = 32, x = 64, y = 128, start = 256, back = 512,
};
constexpr int buttonCount = 10;

// The left stick counts as the d-pad once it leans past half its travel,
// in the direction it leans most. Axes from -1 to 1, y positive downwards.
constexpr float stickDeadZone = 0.5f;
uint16_t stickButtons(float x, float y);

// The name entry's characters in the order Up steps through them: the
// codes it takes, from the last back round to the first (Down goes back).
uint8_t nextNameChar(uint8_t code);
uint8_t previousNameChar(uint8_t code);
// The character an empty place starts from: A going up, Z going down.
constexpr uint8_t firstNameCharUp = 'A';
constexpr uint8_t firstNameCharDown = 'Z';

// What the mapping keeps between two updates.
struct PadMapping {
    uint16_t held = 0;          // the buttons held at the last update
    uint16_t ignored = 0;       // held since before the kind of wait changed: idle until let go
    uint32_t waitChanges = 0;   // the key wait's change count at the last update
    int repeating = -1;         // the button whose action repeats, -1 none
    uint64_t nextRepeatNs = 0;
    // The name as the mapping has typed it: its length, and whether its
    // last character is the one Up and Down are still choosing.
    uint16_t nameLength = 0;
    bool choosing = false;
    uint8_t nameChar = 0;
};

// One look at the devices: the buttons held now (every device together),
// the buttons pressed since the last look (also those already let go again,
// so a short tap is never lost), the key wait, the moves of the key set in
// use, and the time.
struct PadLook {
    uint16_t held = 0;
    uint16_t pressed = 0;
    KeyWaitState wait{};
    KeySet moves{};
    uint64_t nowNs = 0;
};

// Appends the keystrokes this look gives, oldest first.
void updatePad(PadMapping& pad, const PadLook& look, std::vector<Keystroke>& out);

}  // namespace pad
