// The game's rule stays: settingsDirty says a setting changed during the
// run, and leaving through the menu saves the settings when it is set. The
// page going away saves them too, once for each new pair of values.
#include "frontend/leaving.h"

#include <cstdint>

#include "engine/game_state.h"
#include "store/settings.h"

namespace {

struct KeptSettings {
    bool saved = false;  // saved at least once on the page going away
    uint16_t soundOn = 0;
    uint16_t keySet = 0;
};
KeptSettings kept;

}  // namespace

void keepSettingsForLeaving() {
    // The notice is answered only in the game's waits and polls, never with
    // a file open (files are opened, moved whole and closed at once), so the
    // one file handle is free here.
    if (game.settingsDirty != 1) return;
    if (kept.saved && kept.soundOn == game.soundOn && kept.keySet == game.keySet) return;
    saveSettings();
    kept = {true, game.soundOn, game.keySet};
}
