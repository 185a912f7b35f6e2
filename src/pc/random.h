// The run-time library's pseudo-random generator.
#pragma once
#include <cstdint>

struct RandomState {
    uint32_t state = 0;
};
extern RandomState randomGenerator;

void seedRandom(uint16_t seed);  // state = seed, upper half zero
uint16_t nextRandom();           // state = state x 22695477 + 1; bits 16-30
