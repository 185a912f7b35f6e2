// The PC's character set: the codes national characters are typed with, the
// same in the window (this table) and in the browser (the page's own copy,
// which its console also draws with).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "pc/code_page_437.h"
#include "sys/sdl/input/scancode_map.h"

namespace {

TEST(CodePage437, NationalCharactersHaveThePcsCodes) {
    struct Case {
        char32_t c;
        uint8_t code;
    };
    const Case cases[] = {
        {U'Ç', 128}, {U'ü', 129}, {U'é', 130}, {U'ä', 132}, {U'è', 138}, {U'ö', 148},
        {U'Ö', 153}, {U'ñ', 164}, {U'ß', 225}, {U'■', 254}, {U'\u00a0', 255},
        {U'€', 255}, {U'й', 255}, {U'ł', 255},  // none on the PC
    };
    for (const Case& c : cases) EXPECT_EQ(cp437::codeOf(c.c), c.code) << static_cast<uint32_t>(c.c);
}

// The page's table, "var cp437High = '...' + '...';", read from its source.
std::u32string pageTable() {
    std::ifstream in(PILEDROP_SOURCE_DIR "/src/sys/web/page.js", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string js = all.str();
    const std::size_t start = js.find("var cp437High =");
    if (start == std::string::npos) return {};
    std::string utf8;
    bool quoted = false;
    for (std::size_t i = start; i < js.size() && (quoted || js[i] != ';'); ++i) {
        if (js[i] == '\'') {
            quoted = !quoted;
        } else if (quoted && js.compare(i, 2, "\\u") == 0) {
            const auto c = static_cast<char32_t>(std::stoul(js.substr(i + 2, 4), nullptr, 16));
            utf8 += static_cast<char>(0xC0 | (c >> 6));  // the page escapes only U+00A0
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
            i += 5;
        } else if (quoted) {
            utf8 += js[i];
        }
    }
    std::u32string table;
    std::size_t end = 0;
    for (std::size_t i = 1; i <= utf8.size(); ++i) {
        if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            table += sdlkeys::lastCharacter(std::string_view(utf8).substr(end, i - end));
            end = i;
        }
    }
    return table;
}

TEST(CodePage437, TheBrowserPageHasTheSameTable) {
    const std::u32string page = pageTable();
    ASSERT_EQ(page.size(), cp437::UpperHalf.size());
    for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i], cp437::UpperHalf[i]) << "code " << 128 + i;
}

}  // namespace
