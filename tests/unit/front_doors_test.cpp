// Every front door gives the game the same PC: the console bytes of the
// shared cases leave the same cells on the PC's text screen (written here
// as the headless backend and the simulator write them; the window shows
// this screen, the browser test checks that the page shows it too), and the
// same key presses make the same keystrokes through the page's way into the
// key composer (the window's way is in tests/sdl, the page's own events in
// tests/web). The simulator's key names give what the keys give.
#include <gtest/gtest.h>

#include "front_doors.h"
#include "pc/console.h"
#include "pc/key_composer.h"
#include "pc/key_table.h"
#include "pc/video.h"
#include "sim/key_names.h"
#include "sys/null/headless.h"
#include "test_support.h"

namespace {

std::vector<Keystroke> everyKeystroke() {
    std::vector<Keystroke> out;
    while (keystrokesWaiting() > 0) {
        out.push_back(keyboard.ring[keyboard.head]);
        keyboard.head = static_cast<uint8_t>((keyboard.head + 1) % keyboard.ring.size());
    }
    return out;
}

using FrontDoors = ProgramTest;

TEST_F(FrontDoors, ConsoleBytesLeaveTheSameCells) {
    const auto cases = frontDoorConsoleCases();
    ASSERT_FALSE(cases.empty());
    for (const FrontDoorConsoleCase& c : cases) {
        setTextMode();
        std::string written;
        for (const FrontDoorWrite& w : c.writes) {
            setConsoleColours(w.attribute & 15, w.attribute >> 4);
            consolePrint("%s", w.bytes.c_str());
            written += w.bytes;
        }
        EXPECT_TRUE(headless::consoleText().ends_with(written)) << c.what << ": the simulator's console has the bytes";
        for (const FrontDoorCell& cell : c.cells) {
            const TextCell& got = console.screen.cells[static_cast<std::size_t>(cell.row * textColumns + cell.column)];
            EXPECT_EQ(got.code, cell.code) << c.what << " at " << cell.row << "," << cell.column;
            EXPECT_EQ(got.attribute, cell.attribute) << c.what << " at " << cell.row << "," << cell.column;
        }
    }
}

TEST_F(FrontDoors, ThePagesKeyPressesMakeTheSameKeystrokes) {
    const auto cases = frontDoorKeyCases();
    ASSERT_FALSE(cases.empty());
    for (const FrontDoorKeyCase& c : cases) {
        KeyComposer keys;
        uint64_t at = 0;
        for (const FrontDoorPress& p : c.presses) {
            pressNamedKey(keys, p.name, p.mods, p.text ? p.text->c_str() : nullptr, at);
            keys.keyUp(pcKeyNamed(p.name)->usage);
            at += 1'000'000;
        }
        EXPECT_EQ(keystrokesText(everyKeystroke()), keystrokesText(c.keys)) << c.what;
    }
}

// The scripts' names stand for the keys of a US board with NumLock off.
TEST_F(FrontDoors, TheSimulatorsKeyNamesAreTheKeys) {
    struct Case {
        const char* scriptName;
        const char* position;
        const char* text;
    };
    const Case cases[] = {
        {"Esc", "Escape", nullptr}, {"Enter", "Enter", nullptr}, {"Space", "Space", " "},
        {"Backspace", "Backspace", nullptr}, {"Tab", "Tab", nullptr}, {"Left", "ArrowLeft", nullptr},
        {"Up", "ArrowUp", nullptr}, {"F1", "F1", nullptr}, {"F12", "F12", nullptr}, {"KP1", "Numpad1", nullptr},
        {"KP5", "Numpad5", nullptr}, {"Q", "KeyQ", "q"}, {"7", "Digit7", "7"},
    };
    for (const Case& c : cases) {
        KeyComposer keys;
        pressNamedKey(keys, c.position, 0, c.text, 0);
        EXPECT_EQ(keystrokesText({*keystrokeForName(c.scriptName)}), keystrokesText(everyKeystroke())) << c.scriptName;
    }
    for (const char ch : std::string_view("aZ5/;'[=")) ASSERT_TRUE(keystrokeForChar(ch).has_value()) << ch;
    EXPECT_EQ(keystrokeForChar('Z')->scanCode, pcKeyNamed("KeyZ")->scanCode);
    EXPECT_EQ(keystrokeForChar('?')->scanCode, pcKeyNamed("Slash")->scanCode);
}

}  // namespace
