// The BIOS keyboard buffer and the key reads built on it.
#include "pc/keyboard.h"

#include "pc/backend.h"
#include "pc/replay.h"

KeyboardState keyboard;

namespace {
// One slot always stays empty, so head equal to tail can only mean an empty ring.
constexpr uint8_t ringSize = keyboardCapacity + 1;

Keystroke takeKeystroke() {
    if (replayPlaying()) return playKeystroke();
    while (keystrokesWaiting() == 0) backend::awaitKeystroke();
    const Keystroke key = keyboard.ring[keyboard.head];
    // The slot is forgotten before it is freed; otherwise a late settleCharacter would write into
    // whichever newer keystroke reuses it.
    if (keyboard.awaitedSlot == keyboard.head) keyboard.awaitedSlot = -1;  // its character comes too late
    keyboard.head = static_cast<uint8_t>((keyboard.head + 1) % ringSize);
    if (replayRecording()) recordKeystroke(key);
    return key;
}
}  // namespace

std::size_t keystrokesWaiting() {
    // Adding ringSize keeps the difference from going negative once tail has wrapped: tail 2 and
    // head 14 give (2 + 16 - 14) % 16 = 4.
    return static_cast<std::size_t>((keyboard.tail + ringSize - keyboard.head) % ringSize);
}

bool pushKeystroke(Keystroke key) {
    if (keystrokesWaiting() >= keyboardCapacity) return false;
    keyboard.ring[keyboard.tail] = key;
    keyboard.tail = static_cast<uint8_t>((keyboard.tail + 1) % ringSize);
    return true;
}

bool pushKeystrokeAwaitingCharacter(uint8_t scanCode) {
    // Taken before the push moves tail on. When the push fails, awaitedSlot keeps its old value.
    const uint8_t slot = keyboard.tail;
    if (!pushKeystroke({scanCode, 0})) return false;
    keyboard.awaitedSlot = slot;
    return true;
}

void settleCharacter(uint8_t charCode) {
    if (keyboard.awaitedSlot < 0) return;
    keyboard.ring[static_cast<std::size_t>(keyboard.awaitedSlot)].charCode = charCode;
    keyboard.awaitedSlot = -1;
}

bool keyReady() {
    ++keyboard.polls;
    if (replayPlaying()) return playRead(replayfile::Read::keyReady) != 0;
    backend::pollStep();
    // A scan code still owed by readChar counts as ready, because the next readChar returns it
    // without waiting.
    const bool ready = keystrokesWaiting() > 0 || keyboard.extendedPending;
    if (replayRecording()) recordRead(replayfile::Read::keyReady, ready ? 1 : 0);
    return ready;
}

uint8_t readScanCode() { return takeKeystroke().scanCode; }

uint8_t readChar() {
    // The second half of a key without a character: F1 gives 0 on one call and 59 on the next,
    // with no new keystroke taken.
    if (keyboard.extendedPending) {
        keyboard.extendedPending = false;
        return keyboard.pendingScanCode;
    }
    // A key whose character is on its way: the character is what is read.
    while (keystrokesWaiting() > 0 && keyboard.awaitedSlot == keyboard.head) backend::pollStep();
    const Keystroke key = takeKeystroke();
    if (key.charCode == 0) {
        keyboard.extendedPending = true;
        keyboard.pendingScanCode = key.scanCode;
    }
    return key.charCode;
}

uint8_t readYes() {
    keyboard.lastKey = readScanCode();
    return keyboard.lastKey == scan::y ? 1 : 0;
}
