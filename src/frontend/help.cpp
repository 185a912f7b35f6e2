// The help: a ring of seven pages, paged with Left and Right, left with Esc.
#include "frontend/help.h"

#include <array>

#include "frontend/main_menu.h"
#include "graphics/palette_effects.h"
#include "graphics/text.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace {

// Each page starts on text row 4; one literal per row, "\r" ends a row.
constexpr std::array<std::string_view, helpPageCount> HelpPages = {
    // Page 1
    "MAIN MENU\r"
    "Use arrow keys to move and press Enter\r"
    "to select one of following menu items:\r"
    "\r"
    "START NEW GAME\r"
    "Begin new game. If you are already\r"
    "playing, you are asked to confirm this.\r"
    "\r"
    "CREDITS\r"
    "Show credits.\r"
    "\r"
    "HELP\r"
    "Help for beginners.\r"
    "\r"
    "SHOW HIGHSCORES\r"
    "View top ten players.\r"
    "\r"
    "\r"
    "  =Exit         =Last page    =Next page$",
    // Page 2
    "EXIT TO DOS\r"
    "You will be asked to confirm this if you\r"
    "haven't finished your current game.\r"
    "\r"
    "CONTINUE GAME\r"
    "While playing, you can press Esc to\r"
    "reach the main menu. Select this to\r"
    "continue the game.\r"
    "\r\r\r\r\r\r\r\r\r\r"
    "  =Exit         =Prev page    =Next page$",
    // Page 3
    "GAMEPLAY\r"
    "It's simple. You only avoid the pile of\r"
    "blocks growing on top of the game board.\r"
    "To make more room, match the blocks in\r"
    "line across the level and the line will\r"
    "then disappear and leave more space for\r"
    "blocks. You can move the block left and\r"
    "right, rotate it and finally drop it\r"
    "when you see a right place. Of course\r"
    "you can wait it to reach the bottom of\r"
    "the board, but dropping it makes the\r"
    "next block appear sooner!\r"
    "\r\r\r\r\r\r"
    "  =Exit         =Prev page    =Next page$",
    // Page 4
    "KEYBOARD COMMANDS DURING THE GAME\r"
    "\r"
    "  =Move left    =Move right   =Rotate\r"
    "                              \r"
    "\r"
    "      =Drop     =Main menu    =Change\r"
    "                               keyboard\r"
    "                               commands\r"
    "  =Toggle sound FX on/off\r"
    "  \r"
    "\r"
    "Press K to rotate between four different\r"
    "key settings. Press F to turn sound\r"
    "effects on/off. The state of these two\r"
    "options are saved in configuration file\r"
    "if you change them.\r"
    "\r"
    "\r"
    "  =Exit         =Prev page    =Next page$",
    // Page 5
    "OPTIONAL KEYBOARD COMMANDS\r"
    "The default moving keys are arrow keys,\r"
    "but if you press K while playing, you\r"
    "can select between default key set and\r"
    "three optional key sets shown here. Left\r"
    "side keys are for keyboard, right side\r"
    "keys are for number pad.\r"
    "\r"
    "     =Left      =Right      =Rotate\r"
    "                            \r"
    "\r"
    "     =Left      =Right      =Rotate\r"
    "                            \r"
    "\r"
    "     =Left      =Right      =Rotate\r"
    "                            \r"
    "\r"
    "\r"
    "  =Exit         =Prev page    =Next page$",
    // Page 6
    "SPECIAL BOMBS\r"
    "Destroy 2-3 lines at the same time to\r"
    "get a missile and four or more lines to\r"
    "get a megabomb. When you drop missile it\r"
    "fills one hole found from vertical\r"
    "line of blocks. Megabomb adds three\r"
    "vertical lines of brown blocks to fill\r"
    "holes down to bottom of the gameboard.\r"
    "Brown blocks created by these two bombs\r"
    "have same effect as any of the other\r"
    "blocks. Also, if there is one block left\r"
    "to fill in line, drop your missile or\r"
    "megabomb in the empty place and the line\r"
    "will disappear.\r"
    "\r\r\r\r"
    "  =Exit         =Prev page    =Next page$",
    // Page 7: rows 12 to 18 tell the player where to report a problem.
    "ANY PROBLEMS?\r"
    "This game is easy to play and handle. In\r"
    "case there is something weird going on\r"
    "and you think it's a bug, you can\r"
    "write about it. Read file README.TXT to\r"
    "get help for some technical problems.\r"
    "By the way, this game is Freeware. You\r"
    "can copy it and play as much as you want\r"
    "to, without paying any money. To report\r"
    "a problem, write to the game's makers:\r"
    "\r"
    "   PILEDROP project\r"
    "   issue tracker. README.TXT tells\r"
    "   more. Please say what you did\r"
    "   and what you saw.\r"
    "\r\r\r"
    "  =Exit         =Prev page    =First\r"
    "                               page$",
};

struct Icon {
    uint16_t offset;
    uint8_t code;
};

constexpr std::array<Icon, 3> FooterIcons = {{{55040, 'a'}, {55152, 'b'}, {55264, 'c'}}};

// The arrow keys of key set 3, then the drop, menu, key-set and sound keys.
constexpr std::array<Icon, 9> KeyboardPageIcons = {{
    {14080, 'b'}, {14192, 'c'}, {14304, 'd'},
    {21760, 't'}, {21776, 'u'}, {21792, 'v'}, {21872, 'a'}, {21984, 'w'},
    {29440, '{'},
}};

// Key sets 0, 1 and 2: for each of left, right and rotate the main-keyboard
// key, then the keypad key.
constexpr std::array<Icon, 18> KeySetPageIcons = {{
    {29440, 'e'}, {29464, 'k'}, {29528, 'g'}, {29552, 'm'}, {29624, 'f'}, {29648, 'l'},
    {37120, 'n'}, {37144, 'h'}, {37208, 'p'}, {37232, 'j'}, {37304, 'o'}, {37328, 'i'},
    {44800, 'q'}, {44824, 'e'}, {44888, 's'}, {44912, 'g'}, {44984, 'r'}, {45008, 'f'},
}};

template <std::size_t N>
void drawIcons(const std::array<Icon, N>& icons) {
    for (const Icon& icon : icons) drawGlyph(icon.offset, icon.code);
}

void drawHelpPage(uint16_t page) {
    beginScreen();
    drawText16("HELP$", 0, 0);
    drawText8(helpPageText(page), 0, 4);
    drawIcons(FooterIcons);
    if (page == 4) drawIcons(KeyboardPageIcons);
    if (page == 5) drawIcons(KeySetPageIcons);
    showPalette();
}

}  // namespace

std::string_view helpPageText(uint16_t page) { return HelpPages.at(page - 1); }

void showHelp() {
    setKeyWait(KeyWait::help);
    uint16_t page = 1;
    drawHelpPage(page);
    for (;;) {
        waitForKey();
        switch (keyboard.lastKey) {
        case scan::esc:
            return;
        case scan::right:
            page = page == helpPageCount ? 1 : page + 1;
            drawHelpPage(page);
            break;
        case scan::left:
            page = page == 1 ? helpPageCount : page - 1;
            drawHelpPage(page);
            break;
        default:
            break;  // the page stays and its colours go on cycling
        }
    }
}
