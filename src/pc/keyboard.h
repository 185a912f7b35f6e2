// Keyboard services: the BIOS keyboard buffer and the key reads the game uses.
#pragma once
#include <array>
#include <cstdint>

struct Keystroke {
    uint8_t scanCode = 0;
    uint8_t charCode = 0;
};

// Like the BIOS buffer: a ring of 16 slots holding at most 15 keystrokes.
constexpr std::size_t keyboardCapacity = 15;

struct KeyboardState {
    std::array<Keystroke, keyboardCapacity + 1> ring{};
    uint8_t head = 0;              // next keystroke to read
    uint8_t tail = 0;              // next free slot
    bool extendedPending = false;  // readChar gave 0; the scan code comes next
    uint8_t pendingScanCode = 0;
    uint8_t lastKey = 0;           // scan code (name entry: character) last read
    uint64_t polls = 0;            // keyReady calls so far (the simulator's idle test)
    int awaitedSlot = -1;          // the slot whose character is still on its way
};
extern KeyboardState keyboard;

// Backend side: a key arrives. False when the buffer was full and it was dropped.
bool pushKeystroke(Keystroke key);
std::size_t keystrokesWaiting();
// A keystroke whose character comes after the key (the layout's text may
// come a little later): the readers of scan codes take it at once, readChar
// waits until settleCharacter gives it one. One at a time: a new one
// settles nothing, the composer settles the last one first.
bool pushKeystrokeAwaitingCharacter(uint8_t scanCode);
// The character of the keystroke that awaits one, if it is still queued.
void settleCharacter(uint8_t charCode);

bool keyReady();        // a keystroke is waiting; it stays queued
uint8_t readScanCode(); // waits, removes the keystroke, gives its scan code
uint8_t readChar();     // waits; character code, or 0 then the scan code
uint8_t readYes();      // readScanCode into lastKey; 1 for Y (21), else 0

namespace scan {
constexpr uint8_t esc = 1, key1 = 2, key2 = 3, key3 = 4, backspace = 14, tab = 15;
constexpr uint8_t q = 16, w = 17, e = 18, y = 21, enter = 28, a = 30, s = 31, d = 32;
constexpr uint8_t f = 33, k = 37, l = 38, space = 57, f1 = 59;
constexpr uint8_t kp7 = 71, up = 72, kp9 = 73, left = 75, kp5 = 76, right = 77;
constexpr uint8_t kp1 = 79, down = 80, kp3 = 81, f11 = 133, f12 = 134;
}  // namespace scan
