// A fresh emulated PC and fresh game state, for the unit tests and the fuzz
// targets alike: every run starts as the program does, and the program's
// exit becomes an exception the caller catches instead of ending the process.
#pragma once

// Thrown in place of ending the process.
struct ProgramExit {
    int status;
};

// Everything back to its start-of-program state (no buffers allocated).
void resetProgram();
// The four program buffers, as start-up allocates them.
void allocateBuffersForTest();
