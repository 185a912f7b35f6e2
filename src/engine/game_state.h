// The program-wide game state shared by play, the screens and the store.
#pragma once
#include <cstdint>

#include "pc/replay.h"

using PieceType = uint16_t;

struct GameState {
    uint32_t score = 0;
    uint32_t bestScore = 0;
    uint16_t lines = 0;
    uint16_t level = 1;
    PieceType currentPiece = 0;
    PieceType nextPiece = 0;
    uint16_t rotation = 0;
    int16_t piecePos = 0;
    uint16_t pieceScreenOffset = 0;
    uint16_t dropBonus = 0;
    uint16_t bombAward = 0;        // 0 none, 1 missile, 2 megabomb
    uint16_t gameInProgress = 0;
    uint8_t resumeRequested = 0;
    uint16_t soundOn = 1;          // effects sound only when exactly 1
    uint16_t keySet = 3;           // 0-3; 3 = the arrow keys
    uint8_t settingsDirty = 0;
    int32_t fallTimerStart = 0;
};
extern GameState game;

// Score, lines and level as they stand: what a replay keeps of a game.
GameResult currentGameResult();
