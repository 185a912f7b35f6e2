// The settings file: any "PILEDROP.CFG", its values used as play uses them
// (the key-set marker, the sound effects, the F and K keys) and saved back.
#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "engine/status_panel.h"
#include "fuzz_support.h"
#include "store/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    runWithFiles({{"PILEDROP.CFG", bytesOf(data, size)}}, [] {
        if (loadSettings() != 0) return;
        drawKeySetMarker();
        for (uint16_t effect = effectLines; effect <= effectRotate; ++effect) playEffect(effect);
        game.keySet = (game.keySet + 1) % 4;  // K
        game.soundOn = game.soundOn == 0 ? 1 : 0;  // F
        drawKeySetMarker();
        saveSettings();
    });
    return 0;
}
