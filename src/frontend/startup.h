// The edges of the program: start-up with its log, numbered errors, normal exit.
#pragma once
#include <cstdint>

void startUp();
void reportError(uint16_t code);  // returns only for code 2 answered with Y
[[noreturn]] void shutDown();
void pauseHalfSecond();
const char* errorMessage(uint16_t code);  // "" for a code without one
