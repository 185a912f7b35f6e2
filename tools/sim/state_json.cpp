/*
 * Takes a snapshot of the simulated program's global state and returns it as JSON text. One
 * stringstream collects the output in a fixed order: scalar fields first, then the board as an
 * array of rows, then the score and name arrays. The state is read straight from the shared
 * globals and not modified here, so the result reflects whatever they hold at the moment of the
 * call.
 */
#include "sim/state_json.h"

#include <sstream>

#include "engine/board.h"
#include "engine/game_state.h"
#include "frontend/main_menu.h"
#include "frontend/name_entry.h"
#include "graphics/palette_effects.h"
#include "pc/clock.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "store/scoreboard.h"
#include "sys/null/headless.h"

namespace {

// The cast makes character-sized elements print as numbers; streamed directly, a char of 65 would
// appear as A and break the JSON. An empty container gives [].
template <typename Container>
void writeArray(std::ostringstream& out, const Container& values) {
    out << '[';
    bool first = true;
    for (auto v : values) {
        if (!first) out << ',';
        out << static_cast<long long>(v);
        first = false;
    }
    out << ']';
}

}  // namespace

std::string stateJson() {
    // Read once so that frames and ticks describe the same instant.
    const uint64_t now = headless::now();
    std::ostringstream out;
    out << "{\n";
    // Ends with a comma, so another member must follow each call. Names are written unescaped, and
    // bools arrive as 0 or 1.
    auto field = [&out](const char* name, long long value) { out << "  \"" << name << "\": " << value << ",\n"; };
    field("frames", static_cast<long long>(framesAt(now)));
    field("ticks", ticksAt(now));
    out << "  \"videoMode\": \"" << (video.mode == VideoMode::graphics ? "graphics" : "text") << "\",\n";
    field("settingsDirty", game.settingsDirty);
    field("gameInProgress", game.gameInProgress);
    field("resumeRequested", game.resumeRequested);
    field("soundOn", game.soundOn);
    field("keySet", game.keySet);
    field("lastKey", keyboard.lastKey);
    field("keyWait", static_cast<long long>(keyWait()));
    field("menuCursor", menu.menuCursor);
    field("hiddenSequencePos", menu.hiddenSequencePos);
    field("cyclePhase", cycle.cyclePhase);
    field("cycleBackward", cycle.cycleBackward);
    field("buffersAllocated", buffers.buffersAllocated);
    field("score", game.score);
    field("bestScore", game.bestScore);
    field("lines", game.lines);
    field("level", game.level);
    field("currentPiece", game.currentPiece);
    field("nextPiece", game.nextPiece);
    field("rotation", game.rotation);
    field("piecePos", game.piecePos);
    field("pieceScreenOffset", game.pieceScreenOffset);
    field("dropBonus", game.dropBonus);
    field("bombAward", game.bombAward);
    field("fallTimerStart", game.fallTimerStart);
    out << "  \"board\": [\n";
    for (int row = 0; row < boardRows; ++row) {
        out << "    ";
        // Gathers one row through boardIndex, so the output does not depend on how the board is
        // laid out in memory.
        std::array<CellCode, boardColumns> cells{};
        for (int column = 0; column < boardColumns; ++column) cells[column] = boards.board[boardIndex(row, column)];
        writeArray(out, cells);
        // JSON forbids a trailing comma, so the last row gets only a newline.
        out << (row + 1 < boardRows ? ",\n" : "\n");
    }
    out << "  ],\n  \"scoreTable\": ";
    writeArray(out, scoreboard.scoreTable);
    out << ",\n  \"nameTable\": ";
    writeArray(out, scoreboard.nameTable);
    out << ",\n  \"nameEntry\": ";
    writeArray(out, scoreboard.nameEntry);
    // Written by hand rather than through field because the last member must not end with a comma.
    out << ",\n  \"nameLength\": " << nameInput.nameLength;
    out << "\n}\n";
    return out.str();
}
