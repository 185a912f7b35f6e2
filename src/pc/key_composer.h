// Keystrokes as the PC's keyboard BIOS made them, from a front door's key
// events (the window's, the page's): the key's position gives the scan code
// at once, when the key is pressed; the layout's own text fills in the
// character when it comes in time (printable ASCII as it is, any other
// character its code page 437 code or 255). A held key repeats as the PC's
// typematic did. Every game read of scan codes (play, menus, help) takes
// the keystroke at once; only the name entry, which reads characters, waits
// for the text.
#pragma once
#include <cstdint>
#include <limits>
#include <string_view>

#include "pc/key_table.h"
#include "pc/keyboard.h"

// The modifier keys held with a key, as a front door reports them.
namespace keymod {
constexpr uint8_t shift = 1, ctrl = 2, alt = 4, altGr = 8, numLock = 16;
}

// How long a key's character may come after the key (an input method or a
// remote desktop may send it a little later): until then, or until the next
// key, the name entry waits for it.
constexpr uint64_t textWaitNs = 40'000'000;

struct KeyComposer {
    // A key pressed (never the system's own repeats: the typematic makes
    // them). letter: the small letter a-z the layout puts on the key, which
    // Ctrl turns into its control code; 0 when none.
    void keyDown(uint32_t usage, uint8_t mods, char letter, uint64_t now);
    void keyUp(uint32_t usage);
    // The layout's text for the key pressed last (after a dead key, the
    // letter it composed); text for no key waiting is too late and dropped.
    void text(std::string_view utf8);
    // The front door knows that no text comes for the key pressed last (a
    // dead key, a keypad key without NumLock): it need not be waited for.
    void noText();
    // A character typed without a key (a phone's own keyboard): a keystroke
    // of that character and no scan code.
    void typed(std::string_view utf8);
    // A key the front door keeps for itself (full screen, screenshot): the
    // key held before it stops repeating.
    void keyKept();
    void focusLost();
    // After each batch of events: a key whose character did not come in time
    // keeps the character it has without text; a held key repeats.
    void tick(uint64_t now);
    // When tick next has work without an event (the largest value: none).
    uint64_t nextDueNs() const;

    // Keystrokes go into the BIOS buffer (pc/keyboard.h); a full buffer
    // drops them, as the BIOS did.
private:
    bool awaiting = false;       // the key pressed last waits for its text
    KeyText awaitedText = KeyText::fixed;
    uint8_t withoutText = 0;     // its character if no text comes
    uint64_t awaitedSinceNs = 0;
    bool held = false;           // the key pressed last, still down, repeats
    uint32_t heldUsage = 0;
    Keystroke heldKey;
    uint64_t nextRepeatNs = std::numeric_limits<uint64_t>::max();

    void settle(uint8_t charCode);
};

// A key press of a front door whose events carry their text with them (the
// page): the key by its browser name, then its text or, with none, no wait.
void pressNamedKey(KeyComposer& keys, std::string_view name, uint8_t mods, const char* textOrNull, uint64_t now);
