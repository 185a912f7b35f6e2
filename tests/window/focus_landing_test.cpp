// Focus lost while a piece lands, through the window's own event path: the
// game throws away the keys pressed during a landing, and the Esc that focus
// loss gives must still take play to the menu once the landing is over.
// SDL's offscreen display stands in for a screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/board.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "pc/clock.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/sdl/video/window.h"

namespace {

constexpr int spawnColumn = 5;

void startPiece(PieceType type) {
    game.currentPiece = type;
    game.rotation = 0;
    game.piecePos = static_cast<int16_t>(boardIndex(0, spawnColumn));
    game.pieceScreenOffset = static_cast<uint16_t>(boardOrigin + 10 * (spawnColumn - 1));
    game.dropBonus = 20;
    game.fallTimerStart = ticks();
}

bool offscreenDisplayBuiltIn() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (SDL_strcmp(SDL_GetVideoDriver(i), "offscreen") == 0) return true;
    return false;
}

void loseFocus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(WindowFocus, LostDuringALandingStillReachesTheMenu) {
    if (!offscreenDisplayBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen display";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    setGraphicsMode();
    ASSERT_TRUE(sdlbackend::windowOpen());
    boards = BoardState{emptyBoard(), emptyBoard()};
    buffers.scrBuffer = allocBuffer(scrBufferBytes);
    game.soundOn = 0;
    game.level = 25;  // a piece left in play lands within a second or two

    // A key pressed during a landing is thrown away, as the game's rules say.
    setKeyWait(KeyWait::play);
    pushKeystroke({scan::left, 0});
    EXPECT_EQ(resolveLanding(), 0);
    EXPECT_EQ(keystrokesWaiting(), 0u);

    // Focus lost as the landing begins: its Esc is thrown away with the
    // rest, and yet the next piece's play goes to the menu at once.
    startPiece(2);
    loseFocus();
    EXPECT_EQ(resolveLanding(), 0);
    startPiece(3);
    EXPECT_EQ(runFallingPiece(), 1) << "the piece went on falling unattended";
    EXPECT_EQ((game.piecePos + 1) / 12, 0) << "play left at once";

    // Once play is left, nothing more is sent.
    setKeyWait(KeyWait::menu);
    for (int i = 0; i < 20; ++i) keyReady();
    EXPECT_EQ(keystrokesWaiting(), 0u);

    restoreVideoMode();
    SDL_Quit();
}
