#include "scoreboard_use.h"

#include <algorithm>

#include "engine/game_state.h"
#include "frontend/info_screens.h"
#include "pc/keyboard.h"
#include "store/scoreboard.h"

void loadAndUseScoreboard() {
    if (loadScoreboard() != 0) return;  // a missing file: the defaults, as at start-up
    pushKeystroke({scan::space, ' '});
    showTopTen();
    // A score that ties the tenth always qualifies.
    game.score = scoreboard.scoreTable[9];
    std::fill(scoreboard.nameEntry.begin(), scoreboard.nameEntry.end(), '.');
    std::copy_n("Fuzz", 4, scoreboard.nameEntry.begin());
    scoreboard.nameEntry[28] = scoreboard.nameEntry[29] = 13;
    if (qualifiesForTopTen()) insertScore();
    pushKeystroke({scan::space, ' '});
    showTopTen();
}
