// The four effects: a tone on the speaker for one or two milliseconds.
#include "engine/sound_effects.h"

#include "engine/game_state.h"

#include <array>

#include "pc/clock.h"
#include "pc/speaker.h"

namespace {
struct Effect {
    uint16_t hertz;
    uint16_t milliseconds;
};
constexpr std::array<Effect, 4> Effects{{{30, 2}, {1000, 1}, {9000, 1}, {10000, 1}}};
}  // namespace

void playEffect(uint16_t effect) {
    if (game.soundOn != 1 || effect < effectLines || effect > effectRotate) return;
    const Effect& e = Effects[effect - 1];
    speakerOn(e.hertz);
    waitMs(e.milliseconds);
    speakerOff();
}
