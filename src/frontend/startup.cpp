// Start-up with its log, and the normal way out.
#include "frontend/startup.h"

#include <string_view>

#include "engine/game_state.h"
#include "frontend/leaving.h"
#include "graphics/palette_effects.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/fatal_error.h"
#include "pc/memory.h"
#include "pc/program_buffers.h"
#include "pc/quit_request.h"
#include "pc/video.h"
#include "store/scoreboard.h"
#include "store/settings.h"

namespace {

// One line of exactly 78 characters, with no line break after it.
constexpr std::string_view Banner =
    " PILEDROP v1.0 - (c) 2026 the PILEDROP developers, free to copy and play      ";
static_assert(Banner.size() == 78);

constexpr uint8_t colourBlack = 0, colourBlue = 1, colourLightGrey = 7, colourYellow = 14;
constexpr uint16_t errorNoMemory = 1, errorNoDisplay = 2;

// What an error exit frees: the four buffers, once all of them are there
// (before that, a failed allocation has freed those before it).
void releaseBuffersOnError() {
    if (buffers.buffersAllocated == 1) freeProgramBuffers();
}

void printBlockAddress(const char* label, const uint8_t* block) {
    // The upper 16 bits are printed before the colon and the lower 16 after it: 0x12340010 appears
    // as 1234:0010.
    const uint32_t address = blockFarAddress(block);
    consolePrint("\r\n   %s OK at %04X:%04X ", label, address >> 16, address & 0xFFFF);
}

// Allocates one block; on failure frees the blocks before it, in order, and
// reports the lack of memory.
uint8_t* allocateOrFail(uint32_t bytes, std::initializer_list<uint8_t**> earlier) {
    uint8_t* block = allocBuffer(bytes);
    if (block == nullptr) {
        // buffersAllocated is still 0 at this point, so releaseBuffersOnError would free nothing
        // and the earlier blocks must go here. If fontBuffer fails, scrBuffer is freed first, then
        // clipBuffer.
        for (uint8_t** b : earlier) freeBuffer(*b);
        reportError(errorNoMemory);
    }
    return block;
}

}  // namespace

void pauseHalfSecond() {
    const int32_t start = ticks();
    for (;;) {
        const int32_t current = ticks();
        // Only the difference from the count at entry matters, and it must exceed half a second,
        // not just reach it.
        const float elapsed = static_cast<float>((current - start) / ticksPerSecond);
        if (elapsed > 0.5f) return;
    }
}

void startUp() {
    // Cleared before the exit answers are installed, as both save only when it is 1. The defaults
    // chosen below do not set it, so a missing config file alone causes no save on leaving.
    game.settingsDirty = 0;
    // The hooks are in place before probeDisplay and the allocations, the first steps here that
    // report errors.
    fatalErrors.releaseOnError = releaseBuffersOnError;
    quitRequest.answer = shutDown;  // a quit request leaves as the menu's exit does
    quitRequest.leavingAnswer = keepSettingsForLeaving;
    replayState.currentResult = currentGameResult;
    // Must come before setTextMode, so that the mode found at the start is the one kept for
    // restoreVideoMode in shutDown.
    saveVideoMode();
    if (!probeDisplay()) reportError(errorNoDisplay);
    setTextMode();
    clearConsole();

    setConsoleColours(colourYellow, colourBlue);
    consolePrint("%.*s", static_cast<int>(Banner.size()), Banner.data());
    setConsoleColours(colourLightGrey, colourBlack);
    consolePrint("\r\n\r\nInit -\r\nAllocating memory blocks...");

    buffers.buffersAllocated = 0;
    buffers.scrBuffer = allocateOrFail(scrBufferBytes, {});
    printBlockAddress("Scr_ptr", buffers.scrBuffer);
    buffers.clipBuffer = allocateOrFail(clipBufferBytes, {&buffers.scrBuffer});
    printBlockAddress("Clip_ptr", buffers.clipBuffer);
    buffers.fontBuffer = allocateOrFail(fontBufferBytes, {&buffers.scrBuffer, &buffers.clipBuffer});
    printBlockAddress("Font_ptr", buffers.fontBuffer);
    buffers.glyphBuffer =
        allocateOrFail(glyphBufferBytes, {&buffers.scrBuffer, &buffers.clipBuffer, &buffers.fontBuffer});
    printBlockAddress("Font16_ptr", buffers.glyphBuffer);
    // Set only after the fourth block exists. From here on an error exit frees all four through
    // releaseBuffersOnError.
    buffers.buffersAllocated = 1;
    pauseHalfSecond();

    consolePrint("\r\nLoading scoreboard...");
    // Only a result of 1 brings in the default tables; after any other result the tables stay as
    // loadScoreboard left them.
    if (loadScoreboard() == 1) {
        consolePrint("\r\n   Scoreboard not found, creating new...");
        pauseHalfSecond();
        scoreboard.nameTable = DefaultNameTable;
        scoreboard.scoreTable = DefaultScoreTable;
    }

    consolePrint("\r\nSearching config file...");
    if (loadSettings() == 1) {
        consolePrint("\r\n   Config not found, setting default values...");
        pauseHalfSecond();
        game.soundOn = 1;
        game.keySet = 3;
    }

    consolePrint("\r\nInit playloop...");
    pauseHalfSecond();
    pauseHalfSecond();
    // With 0 here the menu starts a new game or exits without asking for confirmation.
    game.gameInProgress = 0;
    setGraphicsMode();
    // The title is loaded after this fade, and showTitle brings the picture up with its own
    // fadeIn.
    fadeOut();
    clearScreen();
}

void shutDown() {
    fadeOut();
    // Saved while the buffers are still allocated: a failed save is an error exit, and
    // releaseBuffersOnError then frees them. Freeing them first would change what that exit finds.
    if (game.settingsDirty == 1) saveSettings();
    freeProgramBuffers();
    restoreVideoMode();
    exitProgram(0);
}
