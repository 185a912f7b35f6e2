// Which kind of key wait the game is in: the front end says so where each
// wait begins, so that a device with fewer keys than the PC's keyboard (a
// controller, the page's touch bar) can give the keys that wait reads. It
// changes nothing the game does with a key.
#pragma once
#include <cstdint>

enum class KeyWait : uint8_t { play, menu, help, question, anyKey, nameEntry };

struct KeyWaitState {
    KeyWait kind = KeyWait::anyKey;
    uint32_t changes = 0;  // counts every change, so a reader sees even a brief one
};
extern KeyWaitState keyWaits;

// The backend is told when the kind changes; setting the same kind again is free.
void setKeyWait(KeyWait kind);
KeyWait keyWait();
