// The high-score entry: the player's status, the place the score takes, and
// a name of 2 to 27 characters typed as character codes.
#include "frontend/name_entry.h"

#include "frontend/main_menu.h"

#include <string_view>

#include "engine/game_state.h"
#include "frontend/info_screens.h"
#include "frontend/startup.h"
#include "graphics/palette_effects.h"
#include "graphics/text.h"
#include "pc/console.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/quit_request.h"
#include "pc/video.h"
#include "store/scoreboard.h"

namespace {

constexpr std::string_view EntryBody =
    "You made it to the top ten list with\rfollowing status:\r\rScore:\rLines:\rLevel:\rPlace:"
    "\r\rEnter your name:\r\r       ---------------------------$";

constexpr uint16_t nameColumn = 7;
constexpr uint16_t nameRow = 14;
constexpr uint8_t backspaceChar = 8;
constexpr uint8_t enterChar = 13;

// A quit request (the window closed, a signal) while the name is typed: the
// entry ends with the name as typed so far, the keys still waiting
// included, even one of fewer than two characters; the score is saved
// before the program leaves.
[[noreturn]] void saveTypedNameAndLeave() {
    while (keyReady()) {
        if (handleNameChar(readChar()) == NameEntryResult::accepted) break;
    }
    insertScore();
    shutDown();
}

// No character typed: dots, then CR, CR.
void emptyNameField() {
    NameLine& entry = scoreboard.nameEntry;
    entry.fill('.');
    entry[28] = 13;
    entry[29] = 13;
    nameInput.nameLength = 0;
}

void drawScratchChar(uint8_t code, uint16_t column) {
    text.textScratch[0] = code;
    text.textScratch[1] = '$';
    drawText8(scratchText(), column, nameRow);
}

}  // namespace

NameEntryState nameInput;

NameEntryResult handleNameChar(uint8_t code) {
    NameLine& entry = scoreboard.nameEntry;
    uint16_t& length = nameInput.nameLength;
    if (code == backspaceChar && length > 0) {
        --length;
        entry[length] = '.';
        drawScratchChar('.', nameColumn + length);
        return NameEntryResult::typing;
    }
    if (code == enterChar) return length >= 2 ? NameEntryResult::accepted : NameEntryResult::typing;
    if (!takesNameChar(code)) return NameEntryResult::typing;
    if (length == maxNameLength) return NameEntryResult::typing;
    entry[length] = code;
    drawScratchChar(code, nameColumn + length);
    ++length;
    return NameEntryResult::typing;
}

void startNameEntry() {
    beginScreen();
    drawText16("WELL DONE!$", 0, 0);
    drawText8(EntryBody, 0, 4);

    auto& scratch = text.textScratch;
    formatText(scratch.data(), scratch.size(), "%lu$", static_cast<unsigned long>(game.score));
    drawText8(scratchText(), 6, 7);
    formatText(scratch.data(), scratch.size(), "%u$", unsigned(game.lines));
    drawText8(scratchText(), 6, 8);
    formatText(scratch.data(), scratch.size(), "%u$", unsigned(game.level));
    drawText8(scratchText(), 6, 9);
    // The same rule insertScore ranks by, so the place shown is the place taken.
    formatText(scratch.data(), scratch.size(), "%u$", unsigned(placeForScore(game.score)));
    drawText8(scratchText(), 6, 10);
    showPalette();

    NameLine& entry = scoreboard.nameEntry;
    emptyNameField();
    entry[27] = '$';
    drawText8(std::string_view(reinterpret_cast<const char*>(entry.data()), entry.size()),
              nameColumn, nameRow);
    entry[27] = '.';
}

void enterHighScore() {
    emptyNameField();  // what a quit request saves before the field is drawn
    {
        const QuitAnswerScope quitKeepsTheScore(saveTypedNameAndLeave);
        startNameEntry();
        setKeyWait(KeyWait::nameEntry);
        for (;;) {
            while (!keyReady()) cycleColours();
            keyboard.lastKey = readChar();
            if (handleNameChar(keyboard.lastKey) == NameEntryResult::accepted) break;
        }
    }
    insertScore();
    showTopTen();
}
