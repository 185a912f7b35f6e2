// The program's main routine, the title, the main menu and its hidden message.
#include "frontend/main_menu.h"

#include <string_view>

#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "frontend/help.h"
#include "frontend/info_screens.h"
#include "frontend/startup.h"
#include "graphics/palette_effects.h"
#include "graphics/picture.h"
#include "graphics/text.h"
#include "pc/console.h"
#include "pc/fatal_error.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/video.h"

MenuState menu;

// B L O C K S: letters only, so no menu key is ever part of the sequence.
const std::array<uint8_t, 6> hiddenSequence = {48, 38, 24, 46, 37, 31};

namespace {

constexpr std::string_view hiddenText =
    "Stack them flat, clear four rows at once and a megabomb fills the gaps";
static_assert(hiddenText.size() == 70);

// The loop covers 71 bytes, one more than the text, so the closing zero is raised like the
// letters: 'S' (83) is stored as 160 and the zero as 77.
constexpr std::array<uint8_t, 71> storeHiddenMessage() {
    std::array<uint8_t, 71> stored{};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const uint8_t plain = i < hiddenText.size() ? static_cast<uint8_t>(hiddenText[i]) : 0;
        stored[i] = static_cast<uint8_t>(plain + hiddenMessageOffset);
    }
    return stored;
}

constexpr std::string_view menuItems =
    "START NEW GAME\rCREDITS\rHELP\rSHOW HIGHSCORES\rEXIT TO DOS\rCONTINUE GAME$";
constexpr std::string_view menuCursorMark = "*$";
constexpr std::string_view menuCursorErase = " $";
constexpr std::string_view menuTitle = "PILEDROP v1.0$";
constexpr std::string_view menuFooter = "        =Down   =Up     =Select$";

struct FooterIcon {
    uint16_t offset;
    uint8_t code;
};
// Down arrow, Up arrow, and the Enter key in three parts (z under y).
constexpr std::array<FooterIcon, 5> FooterIcons = {{
    {52528, 'd'}, {52592, '~'}, {52640, 'x'}, {52656, 'y'}, {57776, 'z'},
}};

constexpr uint16_t itemCount = 6;
constexpr uint16_t itemNewGame = 1, itemCredits = 2, itemHelp = 3, itemTopTen = 4,
                   itemExit = 5, itemContinue = 6;
constexpr uint16_t confirmNewGame = 0, confirmExit = 1;

void drawCursor(std::string_view mark) {
    // The row follows from the item number: item 1 is marked on row 3, the row where drawMainMenu
    // starts the list, and item 6 on row 8. Moving the list means changing this 2 as well.
    drawText16(mark, 2, static_cast<uint16_t>(menu.menuCursor + 2));
}

void startNewGame() {
    game.gameInProgress = 1;
    // Clears the 1 that an earlier Continue may have left, since playGame takes no argument and
    // both ways into it differ only in these flags.
    game.resumeRequested = 0;
    playGame();
}

void carryOutMenuItem() {
    const bool playing = game.gameInProgress != 0;
    switch (menu.menuCursor) {
    case itemNewGame:
        if (!playing) {
            startNewGame();
        } else {
            showConfirm(confirmNewGame);
            if (readYes() != 0) {
                startNewGame();
            }
        }
        break;
    case itemCredits:
        showCredits();
        break;
    case itemHelp:
        showHelp();
        break;
    case itemTopTen:
        showTopTen();
        break;
    case itemExit:
        if (!playing) {
            // shutDown does not come back, so the question below is asked only while a game is in
            // progress.
            shutDown();
        }
        showConfirm(confirmExit);
        if (readYes() != 0) {
            shutDown();
        }
        break;
    case itemContinue:
        // With no game to go back to, Continue acts as Start new game.
        if (!playing) {
            startNewGame();
        } else {
            game.resumeRequested = 1;
            playGame();
        }
        break;
    default:
        break;
    }
}

// The tests of one menu key, in their order; at most one matches.
void handleMenuKey(uint8_t key) {
    switch (key) {
    case scan::right:
    case scan::down:
        // The old mark has to be erased before menuCursor changes, because drawCursor takes its
        // row from it. The new mark is drawn by the next pass of runMainMenu. Moving wraps round:
        // down from 6 gives 1, up from 1 gives 6.
        drawCursor(menuCursorErase);
        menu.menuCursor = menu.menuCursor == itemCount ? 1 : menu.menuCursor + 1;
        break;
    case scan::left:
    case scan::up:
        drawCursor(menuCursorErase);
        menu.menuCursor = menu.menuCursor == 1 ? itemCount : menu.menuCursor - 1;
        break;
    case scan::enter:
        carryOutMenuItem();
        // The menu is drawn afresh because the item's screen replaced it. menuCursor is not reset,
        // so the mark returns to the item just used.
        drawMainMenu();
        break;
    case scan::f1:
        showHelp();
        drawMainMenu();
        break;
    default:
        break;
    }
}

}  // namespace

// Not const, because showHiddenMessage lowers the bytes in place and raises them again.
std::array<uint8_t, 71> hiddenMessage = storeHiddenMessage();

void programMain() {
    startUp();
    showTitle();
    runMainMenu();
}

void showTitle() {
    if (loadFont() != 0) {
        reportError(4);
    }
    if (loadPicture(pictureGlyphs) != 0) {
        reportError(7);
    }
    // Stands between the two picture loads, so it runs while the glyph picture is the last one
    // loaded. The title picture must not be loaded before it.
    captureGlyphs();
    if (loadPicture(pictureTitle) != 0) {
        reportError(5);
    }
    fadeIn();
    setKeyWait(KeyWait::anyKey);
    keyboard.lastKey = readScanCode();  // the title stays until a key, no cycling
    fadeOut();
    menu.menuCursor = 1;
}

void beginScreen() {
    blankPalette();
    clearScreen();
}

void drawMainMenu() {
    // A half-typed hidden sequence does not survive a redraw, so after a visit to another screen
    // it starts again from its first letter.
    menu.hiddenSequencePos = 0;
    cycle.cycleBackward = 0;
    cycle.cyclePhase = 0;
    beginScreen();
    drawText16(menuItems, 3, 3);
    drawCursor(menuCursorMark);
    drawText8(menuTitle, 12, 3);
    drawText8(menuFooter, 0, 21);
    for (const FooterIcon& icon : FooterIcons) {
        drawGlyph(icon.offset, icon.code);
    }
    showPalette();
}

void runMainMenu() {
    drawMainMenu();
    for (;;) {
        // Tested before the position is used as an index below: after the sixth letter it is 6,
        // one past the last entry of hiddenSequence.
        if (menu.hiddenSequencePos == hiddenSequence.size()) {
            showHiddenMessage();
            drawMainMenu();
            continue;
        }
        // Set on every pass, since the screens opened from the menu set kinds of wait of their
        // own.
        setKeyWait(KeyWait::menu);
        cycleColours();
        drawCursor(menuCursorMark);
        if (!keyReady()) {
            continue;
        }
        keyboard.lastKey = readScanCode();
        if (keyboard.lastKey == hiddenSequence[menu.hiddenSequencePos]) {
            ++menu.hiddenSequencePos;  // swallowed: the key does nothing else
            continue;
        }
        // A key that breaks the sequence still works as a menu key, but is not tried as a new
        // first letter: after B, B the next key is compared with B again, not with L.
        menu.hiddenSequencePos = 0;
        handleMenuKey(keyboard.lastKey);
    }
}

void showHiddenMessage() {
    moveCursor(1, 1);
    // All 71 bytes are lowered, so the last becomes 77 - 77 = 0 and ends the string for "%s".
    for (uint8_t& b : hiddenMessage) {
        b = static_cast<uint8_t>(b - hiddenMessageOffset);
    }
    printText("%s", reinterpret_cast<const char*>(hiddenMessage.data()));
    // Raised again before the wait for a key, so the bytes are plain only while printing. Without
    // this a second showing would subtract the offset twice.
    for (uint8_t& b : hiddenMessage) {
        b = static_cast<uint8_t>(b + hiddenMessageOffset);
    }
    setKeyWait(KeyWait::anyKey);
    keyboard.lastKey = readScanCode();
    menu.hiddenSequencePos = 0;
}

void waitForKey() {
    while (!keyReady()) {
        cycleColours();
    }
    keyboard.lastKey = readScanCode();
}
