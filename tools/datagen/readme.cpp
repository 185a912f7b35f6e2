#include "readme.h"

#include <string_view>

namespace {

constexpr std::string_view Text = R"(PILEDROP v1.0
=============

Pieces of four blocks fall into the well. Move and turn them so that they fill
whole rows: a full row flashes and vanishes. Clear two or three rows with one
piece to earn a missile, four or more to earn a megabomb.


KEYS DURING PLAY
----------------
  Left, Right ..... move the piece          Down ...... rotate the piece
  Space ........... drop the piece          Esc ....... back to the main menu
  F1 .............. help pages              K ......... next key set
  F ............... sound effects on or off

K steps through four key sets for (move left, rotate, move right). Each set
works on the main keyboard and on the number pad at the same time:

  arrow keys      Left  Down  Right   (the set the game starts with)
  top row         1     2     3       number pad  7  8  9
  Q W E           Q     W     E       number pad  4  5  6
  A S D           A     S     D       number pad  1  2  3

The small marker right of the well shows the set in use: its top row lights
for 1 2 3, the middle row for Q W E, the bottom row for A S D, and it stays
dark for the arrow keys. The help pages show the same sets.

In the menu, the arrow keys move the cursor and Enter selects; after Esc in a
game, CONTINUE GAME carries on where you left. The help pages turn with Left
and Right and close with Esc.


WHERE SCORES AND SETTINGS ARE KEPT
----------------------------------
The game keeps its files in the current directory, the folder it is started
from (normally the game folder):

  PILEDROP.HI1   names of the top ten
  PILEDROP.HI2   scores of the top ten
  PILEDROP.CFG   sound on or off, and the key set

The scoreboard is saved after every game that reaches the top ten. The
settings are saved when you leave through EXIT TO DOS, and only if you pressed
K or F during that run. Delete a file to start again from the defaults (the
starting top ten; sound on, arrow keys). The folder must be writable.

The game also needs its four data files in that folder: PTITLE.PCX,
QOL20M.PCX, FONTS16.PCX and PILEDROP.FNT.


ERROR MESSAGES
--------------
When something goes wrong the game returns to the text screen, prints one of
these messages with its number and ends.

 1  Not enough memory
    The four work buffers (about 160 KB) could not be allocated. Close other
    programs or free conventional memory and start again.

 2  VGA video card not detected
    The display did not report a VGA card. Press Y to try anyway, any other
    key to stop. The game needs the 320 x 200, 256 colour VGA mode.

 4  Unable to load PILEDROP.FNT
 5  Unable to load PTITLE.PCX
 6  Unable to load QOL20M.PCX
 7  Unable to load FONTS16.PCX
    A data file of the game is missing or cannot be read. Start the game from
    its own folder, and put back the file from the game's package.

 8  Unable to save PILEDROP.CFG
 9  Unable to save PILEDROP.HI1
10  Unable to save PILEDROP.HI2
    The file could not be written. The disk may be full or write-protected,
    the folder read-only, or the file marked read-only. Free some space or
    make the folder writable.

11  Unable to load PILEDROP.HI1
12  Unable to load PILEDROP.HI2
13  Unable to load PILEDROP.CFG
    The file is there but could not be read. Check the disk; if the file is
    damaged, delete it and the game starts with the defaults.

A missing scoreboard or settings file is no error: the game makes new ones.


REPORTING A BUG
---------------
If something weird goes on and you think it is a bug, please open an issue on
the project's issue tracker. Say what you did, what you saw, and which message
the game printed, if any.

PILEDROP is freeware: copy it and play as much as you want, without paying any
money.
)";

}  // namespace

std::string readmeText()
{
    std::string out;
    for (char c : Text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
