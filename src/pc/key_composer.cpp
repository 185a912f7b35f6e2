// The one key composer of every front door.
#include "pc/key_composer.h"

#include <algorithm>

#include "pc/code_page_437.h"
#include "pc/typematic.h"

namespace {

// The character a keypad key's text types: its digit or point, else none.
uint8_t keypadCharacter(std::string_view utf8) {
    if (utf8.size() != 1) return 0;
    const char c = utf8[0];
    return (c >= '0' && c <= '9') || c == '.' || c == ',' ? static_cast<uint8_t>(c) : 0;
}

}  // namespace

void KeyComposer::keyDown(uint32_t usage, uint8_t mods, char letter, uint64_t now) {
    const PcKey* k = pcKeyAt(usage);
    if (k == nullptr) return;  // Shift, Ctrl, Alt, the locks
    if (awaiting) settle(withoutText);  // the next key came first
    Keystroke key{k->scanCode, k->charCode};
    // AltGr (right Alt, or Ctrl with right Alt) types the layout's third
    // characters, such as "@" on many European boards: it is no Alt.
    const bool altGr = (mods & keymod::altGr) != 0;
    bool waitsForText = false;
    if ((mods & keymod::alt) != 0 && !altGr) {
        key.charCode = 0;  // Alt with a key gives no character
    } else if ((mods & keymod::ctrl) != 0 && !altGr) {
        // Ctrl with a letter gives its control code (A = 1).
        key.charCode = letter >= 'a' && letter <= 'z' ? static_cast<uint8_t>(letter - 'a' + 1) : 0;
    } else if (k->text == KeyText::layout) {
        waitsForText = true;
        // Without text a key of the main block types nothing the name entry
        // takes (255), Space its blank.
        withoutText = k->charCode != 0 ? k->charCode : 255;
    } else if (k->text == KeyText::keypad) {
        waitsForText = true;
        withoutText = (mods & keymod::numLock) != 0 ? k->charCode : 0;
    }
    if (waitsForText) {
        awaiting = pushKeystrokeAwaitingCharacter(key.scanCode);
        awaitedText = k->text;
        awaitedSinceNs = now;
        key.charCode = withoutText;
    } else {
        pushKeystroke(key);
    }
    held = true;
    heldUsage = usage;
    heldKey = key;
    nextRepeatNs = now + typematic::delayNs;
}

void KeyComposer::keyUp(uint32_t usage) {
    if (held && heldUsage == usage) held = false;
}

void KeyComposer::text(std::string_view utf8) {
    if (!awaiting || utf8.empty()) return;
    if (awaitedText == KeyText::keypad) {
        const uint8_t c = keypadCharacter(utf8);
        settle(c != 0 ? c : withoutText);
    } else {
        settle(cp437::charFromText(utf8));
    }
}

void KeyComposer::noText() {
    if (awaiting) settle(withoutText);
}

void KeyComposer::typed(std::string_view utf8) {
    const uint8_t c = cp437::charFromText(utf8);
    if (c != 0) pushKeystroke({0, c});
}

void KeyComposer::keyKept() {
    if (awaiting) settle(withoutText);
    held = false;
}

void KeyComposer::focusLost() { held = false; }

void KeyComposer::tick(uint64_t now) {
    if (awaiting && now - awaitedSinceNs > textWaitNs) settle(withoutText);
    while (held && now >= nextRepeatNs) {
        pushKeystroke(heldKey);
        nextRepeatNs += typematic::periodNs;
    }
}

uint64_t KeyComposer::nextDueNs() const {
    uint64_t due = std::numeric_limits<uint64_t>::max();
    if (awaiting) due = awaitedSinceNs + textWaitNs + 1;
    if (held) due = std::min(due, nextRepeatNs);
    return due;
}

void KeyComposer::settle(uint8_t charCode) {
    awaiting = false;
    settleCharacter(charCode);  // the keystroke in the buffer, if not yet read
    heldKey.charCode = charCode;  // and its repeats
}

void pressNamedKey(KeyComposer& keys, std::string_view name, uint8_t mods, const char* textOrNull, uint64_t now) {
    const PcKey* k = pcKeyNamed(name);
    if (k == nullptr) return;
    keys.keyDown(k->usage, mods, 0, now);
    if (textOrNull != nullptr) keys.text(textOrNull);
    keys.noText();
}
