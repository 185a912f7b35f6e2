// The program back to its start on the headless PC.
#include "program_reset.h"

#include "engine/board.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "frontend/main_menu.h"
#include "frontend/pad_input.h"
#include "graphics/palette_effects.h"
#include "graphics/text.h"
#include "graphics/tiles.h"
#include "pc/memory.h"
#include "pc/pc_reset.h"
#include "pc/program_buffers.h"
#include "store/scoreboard.h"
#include "store/settings.h"
#include "sys/null/headless.h"

void resetProgram() {
    resetPc();  // frees every block, so the buffer pointers are dropped below
    buffers = ProgramBuffers{};
    headless::resetClock();
    // The defaults come first, since this assignment would undo the console setting on the next
    // line.
    headless::config = headless::Config{};
    headless::config.consoleToStdout = false;
    // Empty values drop the driver and end hook of an earlier run, which would otherwise act in
    // the next one.
    headless::setDriver({});
    headless::setEndHook({});
    // The throw unwinds out of the program code at the point of exit, so the caller must catch
    // ProgramExit to read the status.
    headless::setExitHandler([](int status) { throw ProgramExit{status}; });
    padInput = PadInputState{};
    game = GameState{};
    boards = BoardState{emptyBoard(), emptyBoard()};
    landing = LandingState{};
    tileSet = TileState{};
    text = TextState{};
    cycle = CycleState{};
    menu = MenuState{};
    scoreboard.nameTable = DefaultNameTable;
    scoreboard.scoreTable = DefaultScoreTable;
    scoreboard.nameEntry = {};
    settings = SettingsState{};
}

// Call it after resetProgram: the pointers are overwritten without freeing what they held, and a
// later reset frees these blocks.
void allocateBuffersForTest() {
    buffers.scrBuffer = allocBuffer(scrBufferBytes);
    buffers.clipBuffer = allocBuffer(clipBufferBytes);
    buffers.fontBuffer = allocBuffer(fontBufferBytes);
    buffers.glyphBuffer = allocBuffer(glyphBufferBytes);
    buffers.buffersAllocated = 1;
}
