// Memory blocks for the program's large buffers.
#pragma once
#include <cstdint>

struct MemoryState {
    uint32_t allocations = 0;  // allocBuffer calls so far
    uint32_t failAt = 0;       // fault injection: this call fails (0: none)
};
extern MemoryState memory;

uint8_t* allocBuffer(uint32_t bytes);  // zero-filled, or nullptr
void freeBuffer(uint8_t*& block);      // releases it and empties the pointer

// Where a block lies in the emulated PC's memory, as segment << 16 | offset:
// the same on every run, unlike the host's addresses.
uint32_t blockFarAddress(const uint8_t* block);
void resetMemoryMap();  // frees every block (tests)
