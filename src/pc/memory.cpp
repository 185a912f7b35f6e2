// Memory blocks, each given a place in an emulated PC memory map so that the
// start-up log shows the same addresses on every run.
#include "pc/memory.h"

#include <cstdlib>
#include <map>

#include "pc/replay.h"

MemoryState memory;

namespace {
constexpr uint32_t firstFreeSegment = 0x1A2E;  // where DOS would hand out memory
std::map<const uint8_t*, uint32_t> blockSegments;
uint32_t nextSegment = firstFreeSegment;
}  // namespace

uint8_t* allocBuffer(uint32_t bytes) {
    ++memory.allocations;
    // A replay gives the recorded answer; when it was a block, this machine
    // must give one too.
    const bool replayed = replayPlaying();
    if (replayed && !playAlloc(bytes)) return nullptr;
    if (!replayed && memory.failAt != 0 && memory.allocations == memory.failAt) {
        if (replayRecording()) recordAlloc(bytes, false);
        return nullptr;
    }
    auto* block = static_cast<uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1));
    if (replayRecording()) recordAlloc(bytes, block != nullptr);
    if (block == nullptr && replayed) replayCannotGoOn("this machine cannot give the memory the recorded run had");
    if (block == nullptr) return nullptr;
    // One paragraph of block header, then the block in whole paragraphs.
    blockSegments[block] = nextSegment + 1;
    nextSegment += 1 + (bytes + 15) / 16;
    return block;
}

void freeBuffer(uint8_t*& block) {
    if (block == nullptr) return;
    blockSegments.erase(block);
    std::free(block);
    block = nullptr;
}

uint32_t blockFarAddress(const uint8_t* block) {
    auto found = blockSegments.find(block);
    return found == blockSegments.end() ? 0 : found->second << 16;
}

void resetMemoryMap() {
    for (auto& [block, segment] : blockSegments) std::free(const_cast<uint8_t*>(block));
    blockSegments.clear();
    nextSegment = firstFreeSegment;
    memory = MemoryState{};
}
