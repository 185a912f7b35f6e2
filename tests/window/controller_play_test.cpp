// A piece played with a controller through the window's own input path:
// SDL's virtual joystick, a game controller plugged in while the game runs,
// moved by a second thread while the falling piece's loop polls as it does
// in the game; its buttons come as SDL's events through the window's event
// pump and the mapping to the keyboard buffer. SDL's offscreen display
// stands in for a screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "pc/backend.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/sdl/input/controllers.h"
#include "sys/sdl/video/window.h"

namespace {

constexpr int spawnColumn = 5;

int boxColumn() { return game.piecePos - 12 * ((game.piecePos + 1) / 12); }
int boxRow() { return (game.piecePos + 1) / 12; }

// The game polls until the condition holds or about five seconds have passed.
template <typename Condition>
bool pollUntil(Condition done) {
    for (int i = 0; i < 5000 && !done(); ++i) backend::pollStep();
    return done();
}

void startPiece(PieceType type) {
    game.currentPiece = type;
    game.rotation = 0;
    game.piecePos = static_cast<int16_t>(boardIndex(0, spawnColumn));
    game.pieceScreenOffset = static_cast<uint16_t>(boardOrigin + 10 * (spawnColumn - 1));
    game.dropBonus = 20;
    game.fallTimerStart = ticks();
}

// Each button pressed for a moment and let go, one after the other.
void pressInTurn(SDL_Joystick* stick, std::vector<SDL_GameControllerButton> buttons) {
    for (SDL_GameControllerButton b : buttons) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        SDL_JoystickSetVirtualButton(stick, b, SDL_PRESSED);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        SDL_JoystickSetVirtualButton(stick, b, SDL_RELEASED);
    }
}

bool offscreenDisplayBuiltIn() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (SDL_strcmp(SDL_GetVideoDriver(i), "offscreen") == 0) return true;
    return false;
}

}  // namespace

TEST(WindowController, PlaysAPieceAndComesAndGoes) {
    if (!offscreenDisplayBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen display";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen window never has the keyboard's focus, which SDL
    // otherwise asks for before it passes a controller's events on.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    sdlbackend::startControllers();
    setGraphicsMode();
    ASSERT_TRUE(sdlbackend::windowOpen());

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "PILEDROP test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(pollUntil([] { return sdlbackend::controllersOpen() == 1; })) << "plugged in, not opened";

    boards = BoardState{emptyBoard(), emptyBoard()};
    buffers.scrBuffer = allocBuffer(scrBufferBytes);
    game.soundOn = 0;
    game.keySet = 1;  // keypad 4 5 6 or Q W E: the controller gives that set's keys

    // Left, A (rotate), B (drop): the piece lands a column left of where it
    // came in, turned once.
    startPiece(2);
    std::thread player(pressInTurn, stick,
                       std::vector{SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B});
    const uint16_t landed = runFallingPiece();
    player.join();
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(boxColumn(), spawnColumn - 1);
    EXPECT_EQ(game.rotation, 1);
    EXPECT_GT(boxRow(), 10) << "dropped to the floor";
    EXPECT_NE(blockedDown(), 0);

    // Start leaves play for the menu, as Esc does.
    startPiece(3);
    std::thread leaver(pressInTurn, stick, std::vector{SDL_CONTROLLER_BUTTON_START});
    const uint16_t left = runFallingPiece();
    leaver.join();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(boxColumn(), spawnColumn);

    // Unplugged: closed, and no key is left behind.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    EXPECT_TRUE(pollUntil([] { return sdlbackend::controllersOpen() == 0; })) << "unplugged, still open";
    EXPECT_EQ(keystrokesWaiting(), 0u);

    restoreVideoMode();
    SDL_Quit();
}
