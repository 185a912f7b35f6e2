// The program's side of the page going away (leaving.js is the page's).
// The game's rule stays: settingsDirty says a setting changed during the
// run, and leaving through the menu saves the settings when it is set. The
// page going away saves them too, once for each new pair of values: a page
// hidden again and again with nothing changed writes nothing more.
#include "platform/web/web_leaving.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/game_state.h"
#include "store/settings.h"

// 1 once after the page was hidden, closed or left, else 0.
EM_JS(int, pd_take_leaving, (), { return PD.leaving.take(); });

namespace {

struct KeptSettings {
    bool saved = false;  // saved at least once on the page going away
    uint16_t soundOn = 0;
    uint16_t keySet = 0;
};
KeptSettings kept;

}  // namespace

void keepSettingsIfLeaving() {
    // The program rests only in its waits and polls, never with a file open
    // (files are opened, moved whole and closed at once), so the one file
    // handle is free here.
    if (pd_take_leaving() == 0 || game.settingsDirty != 1) return;
    if (kept.saved && kept.soundOn == game.soundOn && kept.keySet == game.keySet) return;
    saveSettings();
    kept = {true, game.soundOn, game.keySet};
}
