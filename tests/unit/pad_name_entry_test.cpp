// A name entered with a controller alone, through the real name entry: the
// mapping's own idea of the name keeps step with what the entry took.
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "frontend/name_entry.h"
#include "platform/headless/headless.h"
#include "platform/pad_input.h"
#include "screens_support.h"
#include "store/scoreboard.h"

namespace {

using PadNameEntry = ScreensTest;

constexpr uint64_t ms = 1'000'000;

// Each button pressed for 50 ms, then let go for 50 ms, from 100 ms on.
void pressInTurn(const std::vector<uint16_t>& buttons) {
    auto held = [buttons](uint64_t now) -> uint16_t {
        if (now < 100 * ms) return 0;
        const uint64_t slot = (now - 100 * ms) / (50 * ms);
        return slot / 2 < buttons.size() && slot % 2 == 0 ? buttons[slot / 2] : 0;
    };
    const uint64_t end = 100 * ms + buttons.size() * 100 * ms;
    headless::setDriver({[held](uint64_t now, bool) { feedPadButtons(held(now), 0, now); },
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
