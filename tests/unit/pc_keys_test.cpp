// The PC's keys for every front door: the one key table (positions against
// the scan codes the game's key sets, menus and name entry expect), the
// layout's text as the PC's character codes, and the one key composer with
// its typematic, AltGr, NumLock, dead keys and late text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/name_entry.h"
#include "pc/code_page_437.h"
#include "pc/key_composer.h"
#include "pc/key_table.h"
#include "screens_support.h"
#include "store/scoreboard.h"
#include "sys/null/headless.h"

namespace {

constexpr uint64_t ms = 1'000'000;
using Keys = std::vector<std::pair<int, int>>;

// Every keystroke waiting in the BIOS buffer, oldest first, taken out.
Keys taken() {
    Keys out;
    while (keystrokesWaiting() > 0) {
        const Keystroke& k = keyboard.ring[keyboard.head];
        out.emplace_back(k.scanCode, k.charCode);
        keyboard.head = static_cast<uint8_t>((keyboard.head + 1) % keyboard.ring.size());
    }
    keyboard.awaitedSlot = -1;
    return out;
}

using PcKeyTable = ProgramTest;

TEST_F(PcKeyTable, PositionsGiveTheirPcCodes) {
    struct Case {
        const char* name;
        uint16_t usage;  // USB HID usage id, the value of SDL's scancode
        uint8_t scanCode;
    };
    const Case cases[] = {
        {"Escape", 41, 1},     {"Digit1", 30, 2},      {"Digit3", 32, 4},      {"Digit0", 39, 11},
        {"Backspace", 42, 14}, {"Enter", 40, 28},      {"NumpadEnter", 88, 28}, {"Space", 44, 57},
        {"KeyQ", 20, 16},      {"KeyW", 26, 17},       {"KeyE", 8, 18},        {"KeyY", 28, 21},
        {"KeyA", 4, 30},       {"KeyS", 22, 31},       {"KeyD", 7, 32},        {"KeyF", 9, 33},
        {"KeyK", 14, 37},      {"KeyL", 15, 38},       {"KeyZ", 29, 44},       {"KeyM", 16, 50},
        {"F1", 58, 59},        {"F10", 67, 68},        {"F11", 68, 133},       {"F12", 69, 134},
        // The keypad, whatever NumLock says, and the grey keys with the
        // codes of the keypad keys that have their legends.
        {"Numpad7", 95, 71},   {"Numpad8", 96, 72},    {"Numpad9", 97, 73},    {"Numpad4", 92, 75},
        {"Numpad5", 93, 76},   {"Numpad6", 94, 77},    {"Numpad1", 89, 79},    {"Numpad2", 90, 80},
        {"Numpad3", 91, 81},   {"Numpad0", 98, 82},    {"NumpadDecimal", 99, 83}, {"NumpadSubtract", 86, 74},
        {"ArrowUp", 82, 72},   {"ArrowLeft", 80, 75},  {"ArrowRight", 79, 77}, {"ArrowDown", 81, 80},
        {"Home", 74, 71},      {"PageUp", 75, 73},     {"End", 77, 79},        {"PageDown", 78, 81},
        {"Insert", 73, 82},    {"Delete", 76, 83},
        // A French board's A, Z, Q, W and M sit where a US board has Q, W,
        // A, Z and the semicolon, and keep those positions' codes, so the
        // key sets stay where the hand expects them.
        {"Semicolon", 51, 39}, {"IntlBackslash", 100, 86},
    };
    for (const Case& c : cases) {
        const PcKey* byName = pcKeyNamed(c.name);
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(byName, pcKeyAt(c.usage)) << c.name;
        EXPECT_EQ(byName->scanCode, c.scanCode) << c.name;
    }
    // The key beside Enter on ISO boards shares the backslash's code.
    EXPECT_EQ(pcKeyAt(50)->scanCode, 43);
    // Shift, Ctrl, Alt and the locks make no keystroke; nor does a usage
    // beyond the table or an unknown name.
    for (const uint32_t none : {0u, 57u, 83u, 224u, 225u, 226u, 230u, 515u, 70000u}) EXPECT_EQ(pcKeyAt(none), nullptr) << none;
    EXPECT_EQ(pcKeyNamed("ShiftLeft"), nullptr);
    EXPECT_EQ(pcKeyNamed(""), nullptr);
    // Each position and each name once.
    std::set<uint16_t> usages;
    std::set<std::string_view> names;
    for (const PcKey& k : pcKeys()) {
        EXPECT_TRUE(usages.insert(k.usage).second) << k.usage;
        if (!k.name.empty()) {
            EXPECT_TRUE(names.insert(k.name).second) << k.name;
        }
    }
}

TEST(PcCodePage, TextBecomesThePcsCharacterCode) {
    struct Case {
        const char* text;
        uint8_t code;
    };
    const Case cases[] = {
        {"a", 'a'}, {"~", '~'}, {" ", ' '},
        {"\xc3\xa9", 130},          // e acute
        {"\xc3\x87", 128},          // C cedilla, the first of the upper half
        {"\xc3\xb6", 148}, {"\xc3\x96", 153}, {"\xc3\x9f", 225}, {"\xc3\xb1", 164},
        {"\xe2\x96\xa0", 254},      // the black square, the last
        {"\xc2\xa0", 255},          // the no-break space is 255 itself
        {"\xe2\x82\xac", 255},      // the euro sign: the PC has none
        {"\xd0\xb9", 255},          // a Cyrillic letter
        {"\xf0\x9f\x99\x82", 255},  // outside the basic plane
        {"ab", 'b'},                // a key types the last character
        {"\xc2\xb4" "e", 'e'},      // an accent left over from a dead key
        {"\t", 255}, {"\x7f", 255},  // control characters: never 0, 8 or 13
        {"\xc3", 255}, {"\xa9", 255}, {"\xc0\xa0", 255}, {"\xed\xa0\x80", 255},  // not UTF-8
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437::charFromText(c.text), c.code) << c.text;
    // What the text screen shows for a code: its sign, blanks for 0 and 255.
    EXPECT_EQ(cp437::characterOf(0), U' ');
    EXPECT_EQ(cp437::characterOf(1), U'☺');
    EXPECT_EQ(cp437::characterOf('A'), U'A');
    EXPECT_EQ(cp437::characterOf(127), U'⌂');
    EXPECT_EQ(cp437::characterOf(130), U'é');
    EXPECT_EQ(cp437::characterOf(255), U'\u00a0');
}

using PcKeyComposer = ProgramTest;

TEST_F(PcKeyComposer, TheScanCodeAtThePressTheCharacterFromTheLayoutsText) {
    KeyComposer k;
    // A French board: the key at the US Q position types "a"; shifted, "A".
    k.keyDown(20, 0, 'a', 0);
    EXPECT_EQ(keystrokesWaiting(), 1u) << "a keystroke at once, its character still to come";
    k.text("a");
    k.keyUp(20);
    k.keyDown(20, keymod::shift, 'a', 10 * ms);
    k.text("A");
    k.keyUp(20);
    // Keys without a character, keys whose code is fixed, and the keypad.
    k.keyDown(80, 0, 0, 20 * ms);  // Left
    k.keyUp(80);
    k.keyDown(40, 0, 0, 30 * ms);  // Enter
    k.keyUp(40);
    k.keyDown(96, 0, 0, 40 * ms);  // keypad 8, NumLock off
    k.keyUp(96);
    // A letter outside ASCII, Alt and Ctrl with letters.
    k.keyDown(31, 0, 0, 50 * ms);
    k.text("\xc3\xa9");
    k.keyUp(31);
    k.keyDown(27, keymod::alt, 'x', 60 * ms);
    k.keyUp(27);
    k.keyDown(6, keymod::ctrl, 'c', 70 * ms);
    k.keyUp(6);
    // AltGr types the layout's third characters (German AltGr+Q, "@"),
    // also where it comes as Ctrl with right Alt.
    k.keyDown(20, keymod::altGr, 'q', 80 * ms);
    k.text("@");
    k.keyDown(20, keymod::ctrl | keymod::altGr, 'q', 90 * ms);
    k.text("@");
    // Shift alone puts nothing in the buffer.
    k.keyDown(225, keymod::shift, 0, 100 * ms);
    k.tick(200 * ms);
    EXPECT_EQ(taken(), (Keys{{16, 'a'}, {16, 'A'}, {75, 0}, {28, 13}, {72, 0}, {3, 130}, {45, 0}, {46, 3},
                             {16, '@'}, {16, '@'}}));
}

// A key whose text comes late, or never: play and every reader of scan codes
// have the key when it is pressed; the text fills in the character only
// while it is in time (before the next key, within the wait).
TEST_F(PcKeyComposer, LateTextNeverCostsTheKeystroke) {
    struct Event {
        enum Kind { down, text, tick } what;
        uint32_t usage = 0;
        const char* typed = nullptr;
        uint64_t at = 0;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        Keys keys;
    };
    const Case cases[] = {
        {"Space, Left, then Space's text: both keys, Space its blank",
         {{Event::down, 44, nullptr, 0}, {Event::down, 80, nullptr, 5 * ms}, {Event::text, 0, " ", 6 * ms}},
         {{57, 32}, {75, 0}}},
        {"K with no text within the wait: K, typing nothing",
         {{Event::down, 14, nullptr, 0}, {Event::tick, 0, nullptr, textWaitNs + 1 * ms}, {Event::text, 0, "k", 50 * ms}},
         {{37, 255}}},
        {"text just in time", {{Event::down, 14, nullptr, 0}, {Event::text, 0, "k", textWaitNs - 1 * ms}}, {{37, 'k'}}},
        {"a dead key alone (once an Enter): its scan code, no character the name entry takes",
         {{Event::down, 46, nullptr, 0}, {Event::tick, 0, nullptr, 100 * ms}}, {{13, 255}}},
        {"a dead key, then e: e acute on the E key",
         {{Event::down, 46, nullptr, 0}, {Event::down, 8, nullptr, 10 * ms}, {Event::text, 0, "\xc3\xa9", 10 * ms}},
         {{13, 255}, {18, 130}}},
        {"keypad 1 9 with NumLock and no text: their digits",
         {{Event::down, 89 | 0x10000, nullptr, 0}, {Event::down, 97 | 0x10000, nullptr, 1 * ms},
          {Event::tick, 0, nullptr, 100 * ms}},
         {{79, '1'}, {73, '9'}}},
        {"keypad 1 without NumLock: the End key's code", {{Event::down, 89, nullptr, 0}, {Event::tick, 0, nullptr, 100 * ms}},
         {{79, 0}}},
        {"keypad 7 with Shift, which types its digit", {{Event::down, 95, nullptr, 0}, {Event::text, 0, "7", 0}}, {{71, '7'}}},
        {"the keypad point of a German board", {{Event::down, 99 | 0x10000, nullptr, 0}, {Event::text, 0, ",", 0}},
         {{83, ','}}},
        {"keypad Enter and minus whatever NumLock says",
         {{Event::down, 88 | 0x10000, nullptr, 0}, {Event::down, 86 | 0x10000, nullptr, 0}}, {{28, 13}, {74, '-'}}},
    };
    for (const Case& c : cases) {
        KeyComposer k;
        for (const Event& e : c.events) {
            switch (e.what) {
                case Event::down:
                    k.keyDown(e.usage & 0xFFFF, (e.usage & 0x10000) != 0 ? keymod::numLock : 0, 0, e.at);
                    k.keyUp(e.usage & 0xFFFF);
                    break;
                case Event::text: k.text(e.typed); break;
                case Event::tick: k.tick(e.at); break;
            }
        }
        EXPECT_EQ(taken(), c.keys) << c.what;
    }
}

// Play takes a key whose character is on its way at once; the name entry
// waits for the character, and takes it when it comes.
TEST_F(PcKeyComposer, OnlyTheReadOfACharacterWaitsForIt) {
    KeyComposer k;
    k.keyDown(14, 0, 'k', 0);
    EXPECT_TRUE(keyReady());
    EXPECT_EQ(readScanCode(), 37);
    k.text("k");  // the keystroke was read: too late, and harmless
    EXPECT_EQ(keystrokesWaiting(), 0u);

    k.keyDown(14, 0, 'k', headless::now());
    headless::setDriver({[&k](uint64_t now, bool) {
                             if (now > 30 * ms) k.text("\xc3\xa9");
                         },
                         [] { return UINT64_MAX; }});
    EXPECT_EQ(readChar(), 130) << "the character, not the 0 of a key without one";
    EXPECT_GT(headless::now(), 30 * ms);
}

TEST_F(PcKeyComposer, AHeldKeyRepeatsLikeThePcsTypematic) {
    KeyComposer k;
    k.keyDown(79, 0, 0, 0);  // Right
    k.tick(499 * ms);
    EXPECT_EQ(taken().size(), 1u) << "no repeat before half a second";
    k.tick(500 * ms);
    EXPECT_EQ(taken().size(), 1u);
    k.tick(1500 * ms);  // a second later: about 10.9 more
    EXPECT_EQ(taken().size(), 10u);
    k.keyUp(79);
    k.tick(3000 * ms);
    EXPECT_EQ(taken(), Keys{}) << "released: no more";

    // Only the key pressed last repeats, with its character once it came;
    // releasing an older one stops nothing.
    k.keyDown(80, 0, 0, 4000 * ms);
    k.keyDown(4, 0, 'a', 4100 * ms);
    k.text("a");
    k.keyUp(80);
    k.tick(4600 * ms);
    EXPECT_EQ(taken(), (Keys{{75, 0}, {30, 'a'}, {30, 'a'}}));
    k.focusLost();
    k.tick(6000 * ms);
    EXPECT_EQ(taken(), Keys{}) << "the window lost the keyboard";

    // A key the front door keeps for itself stops the held key's repeat.
    k.keyDown(7, 0, 'd', 7000 * ms);
    k.text("d");
    k.keyKept();
    k.tick(9000 * ms);
    EXPECT_EQ(taken(), (Keys{{32, 'd'}}));
}

// The backend rests until the composer's next work: at that moment tick
// does it, and not a nanosecond before.
TEST_F(PcKeyComposer, NextDueIsWhenTickNextHasWork) {
    KeyComposer k;
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
    k.keyDown(20, 0, 'q', 0);
    k.keyUp(20);
    EXPECT_EQ(k.nextDueNs(), textWaitNs + 1);
    k.tick(textWaitNs);
    EXPECT_EQ(keyboard.awaitedSlot, 0) << "still waiting";
    k.tick(k.nextDueNs());
    EXPECT_EQ(taken(), (Keys{{16, 255}}));
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
    k.keyDown(26, 0, 'w', 5 * ms);
    k.text("w");
    EXPECT_EQ(taken(), (Keys{{17, 'w'}}));
    for (int repeats = 0; repeats < 3; ++repeats) {
        const uint64_t due = k.nextDueNs();
        k.tick(due - 1);
        EXPECT_EQ(taken(), Keys{}) << repeats;
        k.tick(due);
        EXPECT_EQ(taken(), (Keys{{17, 'w'}})) << repeats;
    }
    k.keyUp(26);
    EXPECT_EQ(k.nextDueNs(), UINT64_MAX);
}

// A phone's own keyboard types characters without keys.
TEST_F(PcKeyComposer, CharactersWithoutKeys) {
    KeyComposer k;
    k.typed("J");
    k.typed("\xc3\xb6");
    k.typed("");
    EXPECT_EQ(taken(), (Keys{{0, 'J'}, {0, 148}}));
}

using NameEntryFromTheKeyboard = ScreensTest;

// A German player types "Jörg", an accented "é", a keypad digit and a key
// whose text never came: the name keeps the letters it can hold, and
// neither the umlaut, the dead key nor the silent key comes out as an
// apostrophe, an Enter or a stray letter.
TEST_F(NameEntryFromTheKeyboard, NationalAndSilentKeysTypeTheirLetterOrNothing) {
    struct Press {
        uint32_t usage;
        uint8_t mods;
        const char* text;
    };
    const Press presses[] = {
        {13, keymod::shift, "J"}, {51, 0, "\xc3\xb6"}, {21, 0, "r"}, {46, 0, nullptr},
        {8, 0, "\xc3\xa9"},       {10, 0, "g"},        {14, 0, nullptr},  // K without text
        {89, keymod::numLock, nullptr}, {40, keymod::numLock, nullptr},
        {44, 0, " "},  // closes the top ten
    };
    KeyComposer k;
    uint64_t t = 0;
    for (const Press& p : presses) {
        k.keyDown(p.usage, p.mods, 0, t);
        if (p.text != nullptr) k.text(p.text);
        k.keyUp(p.usage);
        t += 100 * ms;
        k.tick(t);
    }
    game.score = 950;
    enterHighScore();
    EXPECT_EQ(std::string(scoreboard.nameTable.begin() + 30, scoreboard.nameTable.begin() + 58),
              "Jrg1" + std::string(24, '.'));
    EXPECT_EQ(keystrokesWaiting(), 0u);
}

}  // namespace
