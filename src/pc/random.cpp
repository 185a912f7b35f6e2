// The run-time library's linear congruential generator.
#include "pc/random.h"

// Draws advance one shared state, so the same seed repeats the same sequence.
RandomState randomGenerator;

void seedRandom(uint16_t seed) { randomGenerator.state = seed; }

uint16_t nextRandom() {
    randomGenerator.state = randomGenerator.state * 22695477u + 1u;
    // Seed 0 steps to state 1, so its first draw is 0.
    return static_cast<uint16_t>((randomGenerator.state >> 16) & 0x7FFF);
}
