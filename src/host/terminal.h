// The terminal the game was started from, if any: whether each standard
// stream is one, colours on standard output, and keys typed on it read one
// by one, without echo and without waiting for a whole line.
#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

enum class StandardStream { input, output, error };
bool isTerminal(StandardStream stream);

// The terminal colours in their usual order: 0 black, 1 red, 2 green,
// 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8 to 15 the bright ones.
// Written on standard output (through its buffer, after what is there).
void setTerminalColours(int foreground, int background);
// The terminal's own colours again.
void resetTerminalColours();

// Waits up to waitMs for typed bytes and returns how many were put in
// buffer (0 when none came). The first call takes the keys as typed, with
// no echo; restoreTerminal gives the terminal back as it was.
std::size_t readTerminalBytes(uint8_t* buffer, std::size_t size, uint64_t waitMs);
void restoreTerminal();

}  // namespace host
