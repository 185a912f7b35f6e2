// The platform's own character set: every printable character drawn, each
// one different from the others, everything else blank.
#include <gtest/gtest.h>

#include <map>

#include "pc/bios_font.h"

TEST(BiosFont, PrintableCharactersAreDrawnAndDistinct) {
    std::map<std::array<uint8_t, 8>, int> seen;
    for (int code = 33; code <= 126; ++code) {
        const auto& g = biosGlyph(static_cast<uint8_t>(code));
        int lit = 0;
        for (uint8_t row : g) lit += __builtin_popcount(row);
        EXPECT_GE(lit, 3) << "code " << code;
        const auto [it, fresh] = seen.emplace(g, code);
        EXPECT_TRUE(fresh) << "code " << code << " looks like code " << it->second;
    }
    for (int code : {0, 13, 31, 32, 127, 200, 255}) {
        for (uint8_t row : biosGlyph(static_cast<uint8_t>(code))) EXPECT_EQ(row, 0) << "code " << code;
    }
}
