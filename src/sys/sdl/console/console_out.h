// The text console on the terminal and the PC's text screen the window shows.
#pragma once
#include <cstdint>
#include <string_view>

#include "pc/text_screen.h"

namespace sdlbackend {

const TextScreen& textScreen();
uint64_t textScreenChanges();  // counts every change of it
void writeConsole(std::string_view text);
void applyConsoleColours();
// Keys typed on the terminal while there is no window; true if any came.
bool readTerminalKeys(uint64_t waitNs);
bool terminalKeysAvailable();
// Last words on the way out: colours reset; after an error, where the game
// looked for its files and where README.TXT is, and, when nobody sees the
// terminal, the message kept in the window until a key.
void finishConsole(int status);

}  // namespace sdlbackend
