// The numbers beside the well (score, lines, level, best score) and the
// key-set marker.
#include "engine/status_panel.h"

#include "engine/falling_piece.h"

#include <array>

#include "engine/game_state.h"
#include "graphics/text.h"
#include "pc/console.h"
#include "pc/video.h"

namespace {

// Per key set: 18 colours, two pixels (top, bottom) for each of the 3 x 3
// marks. The lit row matches the row of keys the set uses; the arrow keys
// (set 3) light none.
constexpr std::array<std::array<uint8_t, 18>, 4> KeySetMarkerTable = {{
    {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Eight places, right-aligned: the score and the best score.
void drawLong(uint32_t value, uint16_t column, uint16_t row)
{
    formatText(text.textScratch.data(), text.textScratch.size(), "%8lu$",
               static_cast<unsigned long>(value));
    drawText8(scratchText(), column, row);
}

// Three places, right-aligned: the lines and the level.
void drawShort(uint16_t value, uint16_t column, uint16_t row)
{
    formatText(text.textScratch.data(), text.textScratch.size(), "%3u$",
               static_cast<unsigned>(value));
    drawText8(scratchText(), column, row);
}

}  // namespace

void drawStatusPanel()
{
    if (game.score > game.bestScore) game.bestScore = game.score;
    drawLong(game.score, 3, 3);
    drawShort(game.lines, 8, 7);
    drawShort(game.level, 8, 11);
    drawLong(game.bestScore, 3, 15);
}

void drawKeySetMarker()
{
    // A key set past the last one draws as the default, the arrow keys.
    const auto& colours = KeySetMarkerTable[keySetInUse()];
    for (uint16_t g = 0; g < 3; ++g)
        for (uint16_t m = 0; m < 3; ++m) {
            const uint16_t top = static_cast<uint16_t>(keySetMarkerOrigin + 960 * g + m);
            putPixel(top, colours[6 * g + 2 * m]);
            putPixel(static_cast<uint16_t>(top + 320), colours[6 * g + 2 * m + 1]);
        }
}
