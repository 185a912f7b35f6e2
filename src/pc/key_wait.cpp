/*
 * Keeps the current kind of key wait, and tells the backend only when that kind really changes.
 */
#include "pc/key_wait.h"

#include "pc/backend.h"

KeyWaitState keyWaits;

void setKeyWait(KeyWait kind) {
    if (kind == keyWaits.kind) return;
    keyWaits.kind = kind;
    ++keyWaits.changes;
    backend::keyWaitChanged();
}

KeyWait keyWait() { return keyWaits.kind; }
