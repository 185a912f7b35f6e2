#include "platform/pad_input.h"

#include "platform/key_wait.h"
#include "platform/keyboard.h"

PadInputState padInput;

void feedPadButtons(uint16_t held, uint16_t pressed, uint64_t nowNs) {
    // Either table's triple would do: play compares scan codes only.
    const pad::PadLook look{held, pressed, keyWaits, keypadKeySets[keySetInUse()], nowNs};
    padInput.made.clear();
    pad::updatePad(padInput.mapping, look, padInput.made);
    for (const Keystroke& key : padInput.made) pushKeystroke(key);
}
