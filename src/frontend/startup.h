// The edges of the program: start-up with its log, and the normal exit.
// The numbered errors are pc/fatal_error.h.
#pragma once
#include <cstdint>

void startUp();
[[noreturn]] void shutDown();
void pauseHalfSecond();
