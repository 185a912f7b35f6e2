// The scores file: any "PILEDROP.HI2" beside a sound names file.
#include "fuzz_support.h"
#include "scoreboard_use.h"
#include "store/scoreboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    runWithFiles({{"PILEDROP.HI1", bytesOf(DefaultNameTable.data(), DefaultNameTable.size())},
                  {"PILEDROP.HI2", bytesOf(data, size)}},
                 loadAndUseScoreboard);
    return 0;
}
