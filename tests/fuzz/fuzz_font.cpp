// The font loader: any file as "PILEDROP.FNT", then every code drawn with it.
#include <string>

#include "fuzz_support.h"
#include "graphics/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    runWithFiles({{"PILEDROP.FNT", bytesOf(data, size)}}, [] {
        if (loadFont() != 0) return;
        std::string every;
        for (int code = 0; code < 256; ++code)
            if (code != '$' && code != 13) every += static_cast<char>(code);
        drawText8(every.substr(0, 40), 0, 0);
        drawText8(every.substr(40, 40), 0, 1);
        drawText8(every.substr(80) + "$", 0, 2);
    });
    return 0;
}
