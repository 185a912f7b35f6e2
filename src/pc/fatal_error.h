// The numbered fatal errors: the fixed message of each code, and the one
// call that reports them. It sits with the system services, below every
// layer of the game, so that play, the file store and the front end can each
// raise an error without calling up into one another.
#pragma once
#include <cstdint>

struct FatalErrorState {
    // What an error exit gives back first (start-up sets it: the program's
    // large buffers once all of them are allocated).
    void (*releaseOnError)() = nullptr;
};
extern FatalErrorState fatalErrors;

// Restores the video mode found at start, prints the numbered message and
// ends the program with status 1. Returns only for code 2 answered with Y.
void reportError(uint16_t code);
const char* errorMessage(uint16_t code);  // "" for a code without one
