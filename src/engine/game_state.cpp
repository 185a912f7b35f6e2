#include "engine/game_state.h"

GameState game;

GameResult currentGameResult() { return {game.score, game.lines, game.level}; }
