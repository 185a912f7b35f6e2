// Game over, credits, the confirmation questions and the top ten.
#include "frontend/info_screens.h"

#include <array>
#include <string_view>

#include "frontend/main_menu.h"
#include "graphics/palette_effects.h"
#include "graphics/text.h"
#include "pc/console.h"
#include "pc/key_wait.h"
#include "pc/video.h"
#include "store/scoreboard.h"

namespace {

constexpr std::string_view GameOverBanner = "***GAME OVER***$";
constexpr uint16_t bannerOffset = 30760;  // (40, 96)
constexpr uint16_t glyphWidth = 16;

constexpr std::string_view CreditsText =
    "   Code...............Hilda Blockhart\r\r"
    "   Graphics...........Tobias Pixelmoor\r\r"
    "   Engine code........Greta Fallwell\r\r"
    "   Sound system.......Otto Beepstone\r\r"
    "   Help system........Mira Pagewright\r\r"
    "   Fonts..............Lars Glyphson$";

constexpr std::array<std::string_view, 2> ConfirmTexts = {
    "Are you sure? Your game will be lost!\r\r  =Start new game             =Cancel$",
    "Are you sure? Your game will be lost!\r\r  =Exit to DOS                =Cancel$",
};
constexpr uint16_t yesIconOffset = 29456;     // (16, 92)
constexpr uint16_t cancelIconOffset = 29680;  // (240, 92)

}  // namespace

void formatTopTenScore(uint32_t value) {
    auto& scratch = text.textScratch;
    formatText(scratch.data(), scratch.size(), "%08lu$", static_cast<unsigned long>(value));
    // Leading zeros become dots, so a name's dots run on into its score.
    for (uint8_t& c : scratch) {
        if (c != '0') break;
        c = '.';
    }
}

void showGameOver() {
    // Every character but the closing "$", the blank included.
    for (std::size_t k = 0; k + 1 < GameOverBanner.size(); ++k)
        drawGlyph(uint16_t(bannerOffset + glyphWidth * k), uint8_t(GameOverBanner[k]));
    setKeyWait(KeyWait::anyKey);
    waitForKey();
    fadeOut();
}

void showCredits() {
    beginScreen();
    drawText16("CREDITS$", 0, 0);
    drawText8(CreditsText, 0, 4);
    showPalette();
    setKeyWait(KeyWait::anyKey);
    waitForKey();
}

void showConfirm(uint16_t kind) {
    beginScreen();
    if (kind < ConfirmTexts.size()) drawText8(ConfirmTexts[kind], 2, 10);
    drawGlyph(yesIconOffset, '|');
    drawGlyph(cancelIconOffset, '}');
    showPalette();
    setKeyWait(KeyWait::question);  // the caller reads the answer
}

void showTopTen() {
    beginScreen();
    drawText16("TOP TEN PLAYERS$", 0, 0);
    // The whole table and nothing beyond it, even when a loaded file lacks
    // its "$".
    const NameTable& names = scoreboard.nameTable;
    drawText8(std::string_view(reinterpret_cast<const char*>(names.data()), names.size()), 2, 4);
    for (uint16_t i = 0; i < 10; ++i) {
        formatTopTenScore(scoreboard.scoreTable[i]);
        drawText8(scratchText(), 30, 4 + 2 * i);
    }
    showPalette();
    setKeyWait(KeyWait::anyKey);
    waitForKey();
}
