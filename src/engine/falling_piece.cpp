// A game: setting up a new one or coming back to a suspended one, the cycle
// of pieces, and the loop of one falling piece with its keys and gravity.
#include "engine/falling_piece.h"

#include "engine/board.h"
#include "engine/bombs.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/sound_effects.h"
#include "engine/spawn.h"
#include "engine/status_panel.h"
#include "frontend/help.h"
#include "frontend/info_screens.h"
#include "frontend/name_entry.h"
#include "graphics/palette_effects.h"
#include "graphics/picture.h"
#include "graphics/tiles.h"
#include "pc/clock.h"
#include "pc/fatal_error.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "store/scoreboard.h"

// (left, rotate, right) per key set; both tables' triples are live at once.
const std::array<KeySet, 4> keypadKeySets = {{
    {71, 72, 73},  // keypad 7 8 9
    {75, 76, 77},  // keypad 4 5 6
    {79, 80, 81},  // keypad 1 2 3
    {75, 80, 77},  // Left, Down, Right
}};
const std::array<KeySet, 4> keyboardKeySets = {{
    {2, 3, 4},     // 1 2 3
    {16, 17, 18},  // Q W E
    {30, 31, 32},  // A S D
    {75, 80, 77},  // Left, Down, Right
}};

// Seconds between two gravity steps, per level.
const std::array<float, 25> fallDelay = {
    1.25f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f,
    0.6f,  0.55f, 0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.1f, 0.05f, 0.01f,
};

namespace {

// Levels past the table fall at the last level's speed.
float levelFallDelay()
{
    const uint16_t level = game.level;
    if (level < 1 || level > fallDelay.size()) return fallDelay.back();
    return fallDelay[level - 1];
}

bool isKey(uint8_t key, uint8_t KeySet::*role)
{
    const uint16_t set = keySetInUse();
    return key == keypadKeySets[set].*role || key == keyboardKeySets[set].*role;
}

void saveScreen()
{
    for (uint32_t offset = 0; offset < screenBytes; ++offset)
        buffers.scrBuffer[offset] = getPixel(static_cast<uint16_t>(offset));
}

void restoreScreen()
{
    for (uint32_t offset = 0; offset < screenBytes; ++offset)
        putPixel(static_cast<uint16_t>(offset), buffers.scrBuffer[offset]);
}

void moveBy(int16_t cells, uint16_t pixels)
{
    erasePiece(game.currentPiece);
    game.piecePos = static_cast<int16_t>(game.piecePos + cells);
    game.pieceScreenOffset = static_cast<uint16_t>(game.pieceScreenOffset + pixels);
    placePiece(game.currentPiece);
}

void clearWell(Board& board)
{
    for (int row = 0; row < 18; ++row)
        for (int column = 1; column <= 10; ++column) board[boardIndex(row, column)] = cellEmpty;
}

// 0: the first piece is in; 1: it could not enter (game over).
uint16_t startNewGame()
{
    game.score = 0;
    game.level = 1;
    game.lines = 0;
    game.rotation = 0;
    game.bombAward = 0;
    game.bestScore = scoreboard.scoreTable[0];
    clearWell(boards.shadowBoard);
    clearWell(boards.board);
    fadeOut();
    if (loadPicture(picturePlayField) != 0) {
        reportError(6);
        return 1;
    }
    captureTiles();
    drawBoard();
    game.nextPiece = randomPieceType();
    drawStatusPanel();
    drawKeySetMarker();
    fadeIn();
    drawStatusPanel();
    if (spawnPiece() != 0) return 1;
    game.fallTimerStart = ticks();
    return 0;
}

void gameOver()
{
    game.gameInProgress = 0;
    noteGameOver(currentGameResult());
    showGameOver();
    if (qualifiesForTopTen()) enterHighScore();
}

}  // namespace

uint16_t keySetInUse() { return game.keySet > 3 ? 3 : game.keySet; }

void playGame()
{
    if (game.resumeRequested == 1) {
        // Nothing is reset: the piece, the board and fallTimerStart are as
        // Esc left them.
        fadeOut();
        restoreScreen();
        fadeIn();
    } else if (startNewGame() != 0) {
        gameOver();
        return;
    }

    for (;;) {
        if (runFallingPiece() == 1) return;
        playEffect(effectLand);
        if (game.currentPiece == pieceMissile || game.currentPiece == pieceMegabomb)
            detonateBomb();
        if (resolveLanding() != 0) break;
        drawStatusPanel();
        if (spawnPiece() != 0) break;
        game.fallTimerStart = ticks();
    }
    gameOver();
}

uint16_t runFallingPiece()
{
    for (;;) {
        setKeyWait(KeyWait::play);
        placePiece(game.currentPiece);

        if (keyReady()) {
            keyboard.lastKey = readScanCode();
            if (keyboard.lastKey == scan::esc) {
                saveScreen();
                return 1;
            }
            if (keyboard.lastKey == scan::f1) {
                saveScreen();
                showHelp();
                fadeOut();
                restoreScreen();
                fadeIn();
                // lastKey now holds the key the help pages or a fade took
                // last; it is acted on below in this same pass.
            }
            const uint8_t key = keyboard.lastKey;
            if (isKey(key, &KeySet::rotate) && blockedRotate() == 0) {
                playEffect(effectRotate);
                erasePiece(game.currentPiece);
                game.rotation = (game.rotation + 1) % 4;
                placePiece(game.currentPiece);
            }
            if (isKey(key, &KeySet::left) && blockedLeft() == 0) {
                playEffect(effectShift);
                moveBy(-1, static_cast<uint16_t>(-10));
            }
            if (isKey(key, &KeySet::right) && blockedRight() == 0) {
                playEffect(effectShift);
                moveBy(1, 10);
            }
            if (key == scan::space) {
                while (blockedDown() == 0) {
                    moveBy(12, 3200);
                    waitRetrace();
                }
                return 0;
            }
            if (key == scan::k) {
                game.keySet = (game.keySet + 1) % 4;
                drawKeySetMarker();
                game.settingsDirty = 1;
            }
            if (key == scan::f) {
                game.settingsDirty = 1;
                game.soundOn = game.soundOn == 0 ? 1 : 0;
            }
            if (key == scan::l) {
                ++game.level;
                drawStatusPanel();
            }
        }

        const float elapsed = static_cast<float>((ticks() - game.fallTimerStart) / ticksPerSecond);
        if (levelFallDelay() < elapsed) {
            game.fallTimerStart = ticks();
            if (blockedDown() != 0) return 0;
            erasePiece(game.currentPiece);
            game.piecePos = static_cast<int16_t>(game.piecePos + 12);
            game.pieceScreenOffset = static_cast<uint16_t>(game.pieceScreenOffset + 3200);
            --game.dropBonus;
        }
    }
}
