/*
 * Holds the player's guide as one constant text and hands it out with the line ends a Windows text
 * file uses. The text is kept with bare line feeds, so it can be read and edited here as it will
 * look on the page, and the carriage returns are put in only when readmeText() is called. Data
 * flows one way, from the constant through a single pass over its characters into a new string. No
 * state is kept between calls, so they can come in any order and give equal results. Nothing is
 * written to disk here.
 */
#include "readme.h"

#include <string_view>

namespace {

// A raw literal, so quotes and backslashes such as those in %LOCALAPPDATA%\piledrop stand as
// typed, and every line break and leading space here reaches the player. The text ends at the
// first closing parenthesis directly followed by a double quote, so that pair must not occur
// inside it. The title shares its line with the declaration because a break after the opening
// parenthesis would put an empty line first in the guide. Count columns from that parenthesis: the
// title is 13 characters, as is the rule of equal signs below it.
constexpr std::string_view Text = R"(PILEDROP v1.0
=============

Pieces of four blocks fall into the well. Move and turn them so that they fill
whole rows: a full row flashes and vanishes. Clear two or three rows with one
piece to earn a missile, four or more to earn a megabomb.


STARTING THE GAME
-----------------
Choose PILEDROP in your desktop's menu of games, or type "piledrop" in a
terminal. The window opens at once with the game's text screen, where it
writes a short start-up log (the terminal shows the same lines); then the
title picture comes. "piledrop --help" lists the command-line flags.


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

Keys of the window, at any time:

  F11 or Alt+Enter  full screen on or off
  F12               save a screenshot (see SCREENSHOTS below)

Minimise the window and the game stands still, silent, until you bring it
back. When the window loses the focus during play (another window comes to
the front), the game goes to the main menu as Esc does; CONTINUE GAME goes on.


WHERE THE GAME KEEPS ITS FILES
------------------------------
The game keeps the player's files in the folder it runs in. The "piledrop"
command always runs it in your own game folder,

  ~/.local/share/piledrop      (or $XDG_DATA_HOME/piledrop when that is set)

so your scores are the same wherever you start it from:

  PILEDROP.HI1   names of the top ten
  PILEDROP.HI2   scores of the top ten
  PILEDROP.CFG   sound on or off, and the key set

The scoreboard is saved after every game that reaches the top ten. The
settings are saved when the game ends normally, and only if you pressed K or
F during that run: through EXIT TO DOS in the menu, by closing the window, or
by Ctrl+C in the terminal. Each file is written whole to a temporary file
first and only then put in place of the old one, so a full disk or a crash
never costs you what was saved before. Delete a file to start again from the
defaults (the starting top ten; sound on, arrow keys).

The game reads its data files, PTITLE.PCX, QOL20M.PCX, FONTS16.PCX and
PILEDROP.FNT, from the first of these folders that holds them:

  1. the game folder (a file there takes the place of the installed one)
  2. the folder of the program itself
  3. the installed data folder, /usr/share/piledrop for the package

This guide is installed as /usr/share/doc/piledrop/README.TXT; a build from
the source keeps it beside the program, in build/bin.


ON WINDOWS
----------
Unzip piledrop-1.0-win64.zip into a folder of your own and start piledrop.exe
there; it needs nothing else. Wherever it is started from, the game runs in
your own game folder, %LOCALAPPDATA%\piledrop (made at the first start), and
keeps PILEDROP.HI1, PILEDROP.HI2 and PILEDROP.CFG there; it reads its data
files from there first, then from the folder of piledrop.exe. Delete that
folder to start again from the defaults. The window's options are in
%APPDATA%\piledrop\piledrop.ini and the
screenshots go to your Pictures folder. Started from a Command Prompt, the
game writes its start-up log and its messages there. A file with the
read-only attribute (in its Properties) is never saved over.


SCREENSHOTS
-----------
F12 saves the picture as you see it, at the 4:3 shape of the screen and 1280 x
960 pixels, as piledrop-0001.png, piledrop-0002.png and so on, in your
pictures folder (the one "xdg-user-dir PICTURES" names), else in the game
folder. An existing picture is never replaced. The terminal shows where each
one went.


RECORDED GAMES
--------------
Every game is recorded as it is played. The last game played is kept as the
file "last" in the game folder:

  ~/.local/share/piledrop/last     (on Windows: %LOCALAPPDATA%\piledrop\last)

It is replaced at the end of every game, so copy it to a name of your own
(mygame.pdr, say) to keep a good one. "piledrop --record mygame.pdr" keeps a
whole run in a file of your own instead, written as it is played: a crash or
a kill keeps all of it but the last second.

To watch a game again, start the game with "piledrop --replay last" or
"piledrop --replay mygame.pdr"; on Windows, "piledrop.exe --replay last" in a
Command Prompt. A name is looked for in the folder you start it from, then in
the game folder. The game plays in the window at its own pace:

  Space ........... pause, go on            Right ..... one step while paused
  1, 2, 4, 8 ...... times its own speed     Up, Down .. faster, slower
  Esc ............. stop watching

Watching never changes your scores or settings. To share a game, send its
file: it plays the same on Linux, on Windows and in a browser. A copy of the
game that would play it differently (another version, other data files)
stops at once and says where, rather than show another game. In a browser,
"Download the last game" saves the last game played there, and "Watch a
replay file" plays one from your computer.


OPTIONS OF THE WINDOW
---------------------
The window's own options live apart from the game's settings, in

  ~/.config/piledrop/piledrop.ini   (or $XDG_CONFIG_HOME/piledrop/...)

  [window]
  fullscreen = no          yes: start in full screen
  size = 1280x960          the window's size (at least 320x240)
  position = 100,80        where it opens, where the desktop allows
  scale = fit              fit: as large as fits at 4:3; integer: whole
                           multiples of the picture only, with black borders
  [sound]
  volume = 100             0 (silent) to 100 (the full level)
  [play]
  pause_on_focus_loss = yes    no: play goes on when the window loses focus
  controllers = yes            no: game controllers are not used

The game writes the window's full-screen state, size and place there when it
ends, if you changed them. A value it cannot use gives one warning line on
the terminal and its default; a damaged file never stops the game.

Flags override the file for one run:

  --fullscreen, --windowed    full screen or in a window
  --window WxH                the window's size, for example --window 960x720
  --scale fit|integer         the scaling
  --volume N                  the sound level, 0 to 100
  --help, --version


IN A WEB BROWSER
----------------
The game also runs in a web browser: from the source, "tools/web-serve.sh"
builds it and serves it at http://127.0.0.1:8080/piledrop.html. The keys are
the same. Browsers allow no sound before the first key or click. The scores
and settings are kept in the browser's storage for that address, and the game
stands still while its tab is hidden.


ERROR MESSAGES
--------------
When something goes wrong the game returns to the text screen, prints one of
these messages with its number and ends. Started from the desktop menu, the
window keeps the message, with the folders the game looked in and where this
guide is, until you press a key or close it.

 1  Not enough memory
    The four work buffers (about 160 KB) could not be allocated: the computer
    is out of memory, or a memory limit is set for the terminal ("ulimit -v"
    shows it). Close other programs and start again. In a browser, close
    other tabs and reload the page.

 2  VGA video card not detected
    No display was found to open the window on: the game was started where
    there is no desktop (a text console, or a remote shell without a
    display). Start it from the desktop. Y goes on without a picture, any
    other key stops. The browser version always has its screen.

 4  Unable to load PILEDROP.FNT
 5  Unable to load PTITLE.PCX
 6  Unable to load QOL20M.PCX
 7  Unable to load FONTS16.PCX
    A data file of the game is missing, or cannot be read, in every folder
    the game looks in (see WHERE THE GAME KEEPS ITS FILES). Reinstall the
    package ("sudo apt install --reinstall piledrop"), or build again from
    the source ("tools/play.sh"). A damaged copy in the game folder is taken
    first: move it away. In a browser, reload the page; the files come with
    it.

 8  Unable to save PILEDROP.CFG
 9  Unable to save PILEDROP.HI1
10  Unable to save PILEDROP.HI2
    The file could not be written, and the old one is left as it was: the
    disk is full ("df -h ~" shows the free space), the game folder cannot be
    written, or the file is read-only. Look with "ls -l" in the game folder,
    then "chmod u+rw PILEDROP.CFG" (the file named) and "chmod u+rwx" on the
    folder. In a browser, the page's storage refused the save: a private
    window, full storage, or site data turned off; allow site data for the
    page and reload it.

11  Unable to load PILEDROP.HI1
12  Unable to load PILEDROP.HI2
13  Unable to load PILEDROP.CFG
    The file is there but could not be opened or read: you have no read
    permission for it, another program holds a lock on it, or the disk
    reports an error. The game never writes over it then. Look with "ls -l"
    in the game folder and give yourself access with "chmod u+rw" and the
    file's name; if the file is damaged, move it away and the game starts
    with the defaults. In a browser, reload the page; clearing the site's
    data starts afresh, without the scores.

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

// The facts in the guide are typed by hand and tied to no constant, so a change elsewhere does not
// reach it. The version, for one, stands in the title line and in the name of the zip file, and is
// drawn separately by playField() and titlePicture() as the label "v1.0". The caller gets a string
// of its own and may change it freely. It must be written in binary mode on Windows: a text-mode
// stream would turn each line feed into CR LF once more and leave CR CR LF in the file.
std::string readmeText()
{
    // Starts empty and grows by appending, since the final length is not that of Text: it is
    // Text.size() plus one byte for each line break. Reserving only Text.size() would therefore
    // still fall short of the whole guide.
    std::string out;
    // The view carries its own length, taken from the literal up to its terminating zero, so the
    // loop stops after the last real character and no zero byte gets into the result. Going byte
    // by byte would also keep UTF-8 text whole, because no byte of a multi-byte character equals a
    // line feed.
    for (char c : Text) {
        // The carriage return has to go in before the line feed is copied, or the pair would come
        // out reversed. The first line shows the effect: 13 characters and a line feed, 14 bytes,
        // become 15. An empty line, a lone line feed, becomes the two bytes CR LF. Only the
        // current character is looked at, so Text must hold bare line feeds; a CR already in front
        // of one would come out doubled.
        if (c == '\n') out += '\r';
        // Runs for the line feed too, not just for other characters: as an else branch it would
        // drop every line feed and leave lone carriage returns.
        out += c;
    }
    // Text closes with a line break after its last sentence, so the result ends in CR LF and the
    // last line is complete like the others. A closing parenthesis moved up onto that sentence
    // would lose this.
    return out;
}
