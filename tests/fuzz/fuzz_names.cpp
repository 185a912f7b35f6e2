// The names file: any "PILEDROP.HI1" beside a sound scores file.
#include <array>

#include "fuzz_support.h"
#include "scoreboard_use.h"
#include "store/scoreboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::array<uint8_t, 44> scores{};
    // Each score is stored as four bytes, lowest first, so 1000 (0x3E8) becomes E8 03 00 00. Bytes
    // the table does not fill stay zero.
    for (std::size_t i = 0; i < DefaultScoreTable.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b) scores[4 * i + b] = uint8_t(DefaultScoreTable[i] >> (8 * b));
    runWithFiles({{"PILEDROP.HI1", bytesOf(data, size)}, {"PILEDROP.HI2", bytesOf(scores.data(), scores.size())}},
                 loadAndUseScoreboard);
    return 0;
}
