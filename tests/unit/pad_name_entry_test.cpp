// A name entered with a controller alone, through the real name entry: the
// mapping's own idea of the name keeps step with what the entry took.
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/name_entry.h"
#include "frontend/pad_input.h"
#include "sys/null/headless.h"
#include "screens_support.h"
#include "store/scoreboard.h"

namespace {

using PadNameEntry = ScreensTest;

constexpr uint64_t ms = 1'000'000;

// A character typed on the keyboard in between the buttons.
constexpr uint16_t typed(char c) { return static_cast<uint16_t>(0x8000 | c); }

// Each button pressed for 50 ms, then let go for 50 ms, from 100 ms on.
void pressInTurn(const std::vector<uint16_t>& buttons) {
    auto step = [buttons](uint64_t now) -> uint16_t {
        if (now < 100 * ms) return 0;
        const uint64_t slot = (now - 100 * ms) / (50 * ms);
        return slot / 2 < buttons.size() && slot % 2 == 0 ? buttons[slot / 2] : 0;
    };
    const uint64_t end = 100 * ms + buttons.size() * 100 * ms;
    auto act = [step, last = uint16_t{0}](uint64_t now, bool) mutable {
        const uint16_t s = step(now);
        if ((s & 0x8000) != 0) {
            if (s != last) pushKeystroke({0, static_cast<uint8_t>(s & 0xFF)});
            feedPadButtons(0, 0, now);
        } else {
            feedPadButtons(s, 0, now);
        }
        last = s;
    };
    headless::setDriver({act,
                         [end]() {
                             const uint64_t now = headless::now();
                             const uint64_t next = (now / (50 * ms) + 1) * 50 * ms;
                             return next <= end ? next : UINT64_MAX;
                         }});
}

}  // namespace

TEST_F(PadNameEntry, ANameWithoutAKeyboard) {
    using namespace pad;
    game.score = 950;
    std::vector<uint16_t> buttons{up, up, a};         // B
    for (int i = 0; i < 12; ++i) buttons.push_back(down);  // Z, then back to O
    buttons.insert(buttons.end(), {right, up, up, left, up, up, start, b});  // B, deleted, B again
    pressInTurn(buttons);
    enterHighScore();  // returns once the top ten has taken its key (B)
    EXPECT_EQ(std::string(scoreboard.nameTable.begin() + 30, scoreboard.nameTable.begin() + 33), "BOB");
    EXPECT_EQ(scoreboard.nameTable[33], '.');
    EXPECT_EQ(keystrokesWaiting(), 0u);
}

TEST_F(PadNameEntry, KeyboardAndControllerInOneName) {
    using namespace pad;
    game.score = 950;
    // Up gives "A"; "x" on the keyboard; Up now starts a place of its own
    // rather than step the "x". Then the name fills up from the keyboard:
    // the controller adds nothing to a full name.
    std::vector<uint16_t> steps{up, typed('x'), up, a};
    for (int i = 0; i < 24; ++i) steps.push_back(typed('k'));
    steps.insert(steps.end(), {up, a, up, start, b});
    pressInTurn(steps);
    enterHighScore();
    EXPECT_EQ(std::string(scoreboard.nameTable.begin() + 30, scoreboard.nameTable.begin() + 58),
              "AxA" + std::string(24, 'k') + ".");
}
