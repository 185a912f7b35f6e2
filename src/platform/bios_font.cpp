// Stand-in for the platform's character set until its drawings land: every
// character is blank.
#include "platform/bios_font.h"

const std::array<uint8_t, 8>& biosGlyph(uint8_t) {
    static const std::array<uint8_t, 8> blank{};
    return blank;
}
