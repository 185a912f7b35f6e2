// The simulator's script parser: any script, line by line as the simulator
// reads a script file.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(bytesOf(data, size))};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        const ParsedLine parsed = parseScriptLine(text, ++number);
        if (!parsed.error.empty()) break;
    }
    return 0;
}
