#include "frontend/pad_mapping.h"

#include <array>
#include <cmath>

#include "frontend/name_entry.h"
#include "pc/typematic.h"

namespace pad {

namespace {

constexpr uint8_t scanN = 49;

constexpr Keystroke escKey{scan::esc, 27};
constexpr Keystroke helpKey{scan::f1, 0};
constexpr Keystroke enterKey{scan::enter, 13};
constexpr Keystroke dropKey{scan::space, ' '};
constexpr Keystroke upKey{scan::up, 0};
constexpr Keystroke downKey{scan::down, 0};
constexpr Keystroke leftKey{scan::left, 0};
constexpr Keystroke rightKey{scan::right, 0};
constexpr Keystroke yesKey{scan::y, 'y'};
constexpr Keystroke noKey{scanN, 'n'};
constexpr Keystroke backspaceKey{scan::backspace, 8};

// What a button does: give a fixed key; give the key set's left, rotate or
// right key; or, in the name entry, step the character being chosen, keep
// it, or delete the last one.
enum class Act : uint8_t { none, key, moveLeft, rotate, moveRight, stepUp, stepDown, keep, erase };

struct Action {
    Act act = Act::none;
    Keystroke key{};
    bool repeats = false;  // repeats while held, as a held key does
};

constexpr Action none{};
constexpr Action once(Keystroke key) { return {Act::key, key, false}; }
constexpr Action held(Keystroke key) { return {Act::key, key, true}; }
constexpr Action held(Act act) { return {act, {}, true}; }
constexpr Action once(Act act) { return {act, {}, false}; }

// One row per kind of key wait, one column per button, in the order of the
// bits: up, down, left, right, A, B, X, Y, Start, Back.
using Row = std::array<Action, buttonCount>;
constexpr std::array<Row, 6> Mapping = {{
    // play: Down does nothing (the game has no soft drop, and a slipped
    // thumb would lose the piece to a hard drop)
    {held(Act::rotate), none, held(Act::moveLeft), held(Act::moveRight), held(Act::rotate), held(dropKey),
     held(dropKey), none, once(escKey), once(helpKey)},
    // menu
    {held(upKey), held(downKey), none, none, once(enterKey), once(escKey), none, none, once(enterKey),
     once(helpKey)},
    // help pages: A turns on like Right; B, Start and Back leave
    {none, none, held(leftKey), held(rightKey), once(rightKey), once(escKey), none, none, once(escKey),
     once(escKey)},
    // a yes/no question: only A and B answer
    {none, none, none, none, once(yesKey), once(noKey), none, none, none, none},
    // press any key
    {once(enterKey), once(enterKey), once(enterKey), once(enterKey), once(enterKey), once(enterKey),
     once(enterKey), once(enterKey), once(enterKey), once(enterKey)},
    // the name entry
    {held(Act::stepUp), held(Act::stepDown), held(Act::erase), once(Act::keep), once(Act::keep), held(Act::erase),
     none, none, once(enterKey), none},
}};

constexpr Keystroke charKey(uint8_t code) { return {0, code}; }

// Up and Down on the name: the character being chosen is typed again as its
// neighbour (the entry cannot change a character, so the old one is
// deleted first); an empty place gets its first character.
void stepName(PadMapping& pad, bool upwards, std::vector<Keystroke>& out) {
    if (pad.choosing) {
        pad.nameChar = upwards ? nextNameChar(pad.nameChar) : previousNameChar(pad.nameChar);
        out.push_back(backspaceKey);
        out.push_back(charKey(pad.nameChar));
        return;
    }
    if (pad.nameLength >= maxNameLength) return;
    pad.nameChar = upwards ? firstNameCharUp : firstNameCharDown;
    out.push_back(charKey(pad.nameChar));
    ++pad.nameLength;
    pad.choosing = true;
}

// Right or A: the character stays and the next place is chosen; on an
// empty place, a blank.
void keepName(PadMapping& pad, std::vector<Keystroke>& out) {
    if (pad.choosing) {
        pad.choosing = false;
        return;
    }
    if (pad.nameLength >= maxNameLength) return;
    out.push_back(charKey(' '));
    ++pad.nameLength;
}

void eraseName(PadMapping& pad, std::vector<Keystroke>& out) {
    pad.choosing = false;
    if (pad.nameLength == 0) return;
    out.push_back(backspaceKey);
    --pad.nameLength;
}

void perform(PadMapping& pad, const Action& action, const KeySet& moves, std::vector<Keystroke>& out) {
    switch (action.act) {
        case Act::none: break;
        case Act::key: out.push_back(action.key); break;
        case Act::moveLeft: out.push_back({moves.left, 0}); break;
        case Act::rotate: out.push_back({moves.rotate, 0}); break;
        case Act::moveRight: out.push_back({moves.right, 0}); break;
        case Act::stepUp: stepName(pad, true, out); break;
        case Act::stepDown: stepName(pad, false, out); break;
        case Act::keep: keepName(pad, out); break;
        case Act::erase: eraseName(pad, out); break;
    }
}

constexpr uint16_t bit(int button) { return static_cast<uint16_t>(1u << button); }

}  // namespace

uint16_t stickButtons(float x, float y) {
    if (std::fmax(std::fabs(x), std::fabs(y)) <= stickDeadZone) return 0;
    if (std::fabs(x) >= std::fabs(y)) return x < 0 ? left : right;
    return y < 0 ? up : down;
}

uint8_t nextNameChar(uint8_t code) {
    do code = code >= 122 ? 32 : static_cast<uint8_t>(code + 1);
    while (!takesNameChar(code));
    return code;
}

uint8_t previousNameChar(uint8_t code) {
    do code = code <= 32 ? 122 : static_cast<uint8_t>(code - 1);
    while (!takesNameChar(code));
    return code;
}

void updatePad(PadMapping& pad, const PadLook& look, std::vector<Keystroke>& out) {
    // A new kind of wait: what is held now was meant for the last one (the
    // Start that left play, the A that chose a menu item) and does nothing
    // here until it is let go and pressed again.
    if (look.wait.changes != pad.waitChanges) {
        pad.waitChanges = look.wait.changes;
        pad.ignored = static_cast<uint16_t>(pad.held & look.held);
        pad.repeating = -1;
        if (look.wait.kind == KeyWait::nameEntry) {
            pad.nameLength = 0;
            pad.choosing = false;
        }
    }
    pad.ignored &= look.held;
    if (pad.repeating >= 0 && (look.held & bit(pad.repeating)) == 0) pad.repeating = -1;

    const std::size_t kind = static_cast<std::size_t>(look.wait.kind);
    if (kind >= Mapping.size()) {
        pad.held = look.held;
        return;
    }
    const Row& row = Mapping[kind];
    const uint16_t pressed = static_cast<uint16_t>(((look.held & ~pad.held) | look.pressed) & ~pad.ignored);
    for (int button = 0; button < buttonCount; ++button) {
        const Action& action = row[button];
        if ((pressed & bit(button)) == 0 || action.act == Act::none) continue;
        perform(pad, action, look.moves, out);
        // Like the PC's typematic: the button pressed last repeats, alone.
        pad.repeating = action.repeats && (look.held & bit(button)) != 0 ? button : -1;
        pad.nextRepeatNs = look.nowNs + typematic::delayNs;
    }
    // One repeat per look: the backends look far more often than 10.9 times
    // a second, and after a stall the repeat goes on from now, not in a burst.
    if (pad.repeating >= 0 && look.nowNs >= pad.nextRepeatNs) {
        perform(pad, row[pad.repeating], look.moves, out);
        pad.nextRepeatNs += typematic::periodNs;
        if (pad.nextRepeatNs <= look.nowNs) pad.nextRepeatNs = look.nowNs + typematic::periodNs;
    }
    pad.held = look.held;
}

}  // namespace pad
