// The picture decoder: any file under the three picture names, each read
// with its own size and decoded onto the screen with its colours.
#include "fuzz_support.h"
#include "graphics/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes = bytesOf(data, size);
    runWithFiles({{"PTITLE.PCX", bytes}, {"QOL20M.PCX", bytes}, {"FONTS16.PCX", bytes}}, [] {
        for (uint16_t index = pictureTitle; index <= pictureGlyphs; ++index) loadPicture(index);
    });
    return 0;
}
