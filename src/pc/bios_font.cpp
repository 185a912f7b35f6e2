// The platform's own 8 x 8 character set, in which text written through the
// console shows on the graphics screen (where the PC's BIOS drew it): the
// game's own letters, codes 32-126; every other code is blank.
#include "pc/bios_font.h"

#include "pc/letter_shapes.h"

namespace {

constexpr std::array<std::array<uint8_t, 8>, 256> buildCharacterSet() {
    std::array<std::array<uint8_t, 8>, 256> set{};
    for (int code = 0; code < 256; ++code) set[static_cast<std::size_t>(code)] = letters::rowsOf(code);
    return set;
}

constexpr std::array<std::array<uint8_t, 8>, 256> CharacterSet = buildCharacterSet();

}  // namespace

const std::array<uint8_t, 8>& biosGlyph(uint8_t code) { return CharacterSet[code]; }
