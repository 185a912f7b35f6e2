#include "frontend/pad_input.h"

#include <limits>

#include "frontend/name_entry.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"

PadInputState padInput;

namespace {

// The name as the entry has it, whenever no key is on its way to it: a
// character typed on the keyboard in between is no character for Up and
// Down to step, and it counts towards the full name.
void followTheNameEntry(pad::PadMapping& mapping) {
    if (keyWaits.kind != KeyWait::nameEntry || mapping.waitChanges != keyWaits.changes) return;
    if (keystrokesWaiting() != 0 || keyboard.extendedPending) return;
    if (mapping.nameLength == nameInput.nameLength) return;
    mapping.nameLength = nameInput.nameLength;
    mapping.choosing = false;
}

}  // namespace

uint64_t padRepeatDueNs() {
    return padInput.mapping.repeating >= 0 ? padInput.mapping.nextRepeatNs : std::numeric_limits<uint64_t>::max();
}

void feedPadButtons(uint16_t held, uint16_t pressed, uint64_t nowNs) {
    followTheNameEntry(padInput.mapping);
    // Either table's triple would do: play compares scan codes only.
    const pad::PadLook look{held, pressed, keyWaits, keypadKeySets[keySetInUse()], nowNs};
    padInput.made.clear();
    pad::updatePad(padInput.mapping, look, padInput.made);
    for (const Keystroke& key : padInput.made) pushKeystroke(key);
}
