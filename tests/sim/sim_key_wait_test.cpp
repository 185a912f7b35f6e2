// The kind of key wait that each screen names, through the whole program:
// what a controller's buttons are read by.
#include "sim_screens_support.h"

using SimKeyWaits = SimScreensTest;

TEST_F(SimKeyWaits, EachScreenNamesItsKindOfWait) {
    const std::string dir = withLowScores(freshRunDir());
    const SimResult r = runSim(screensScript("screens_key_waits"), simArgs(), dir);
    EXPECT_EQ(r.status, 3) << r.err;
    enum { play, menu, help, question, anyKey, nameEntry };
    const std::pair<const char*, int> seen[] = {
        {"title", anyKey},     {"menu", menu},         {"help", help},          {"credits", anyKey},
        {"play", play},        {"play_help", help},    {"play_again", play},    {"question", question},
        {"game_over", anyKey}, {"name", nameEntry},    {"top_ten", anyKey},
    };
    for (const auto& [screen, kind] : seen) {
        EXPECT_EQ(stateNumber(readFile(std::string(screen) + ".json"), "keyWait"), kind) << screen;
    }
}
