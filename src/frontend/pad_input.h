// The controllers' keystrokes into the keyboard buffer. A backend looks at
// its devices and hands in the buttons held on all of them together; the
// mapping (pad_mapping.h) turns them into keys for the key wait in force and
// the key set in use, and they queue as typed keys do.
#pragma once
#include <cstdint>

#include "frontend/pad_mapping.h"

struct PadInputState {
    pad::PadMapping mapping;
    std::vector<Keystroke> made;  // reused, so a look allocates nothing
};
extern PadInputState padInput;

// held: the buttons held now; pressed: those pressed since the last call,
// even when let go again since. A full buffer drops keys, as the BIOS did.
void feedPadButtons(uint16_t held, uint16_t pressed, uint64_t nowNs);
// When a held button next repeats, on the clock feedPadButtons is given
// (UINT64_MAX: nothing repeats).
uint64_t padRepeatDueNs();
