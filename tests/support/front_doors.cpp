/*
 * Reads the key and console fixtures into the case structures the tests compare against. caseLines
 * cuts each case into its three fields, words cuts a field into items at white space, and each
 * loader takes its items apart by their punctuation. Text goes through unescaped only after that
 * cutting, so a blank inside an item has to be written as \x20.
 */
#include "front_doors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pc/key_composer.h"

namespace {

// Empty parts are kept, so n separators give n + 1 parts and a field left empty still holds its
// place.
std::vector<std::string> split(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = s.find(by); at != std::string::npos; at = s.find(by, from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + by.size();
    }
    parts.push_back(s.substr(from));
    return parts;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// \r \n \b \xNN, and \{N} for N times the next one.
std::string unescaped(const std::string& s) {
    // A repeat count applies to the next character or escape alone and then falls back to 1:
    // \{3}ab gives aaab, and \{2}\x41 gives AA. A backslash at the very end stands for itself.
    std::string out;
    std::size_t times = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::string one(1, s[i]);
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char e = s[++i];
            if (e == '{') {
                const std::size_t end = s.find('}', i);
                times = std::stoul(s.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
            if (e == 'x') {
                one = std::string(1, static_cast<char>(std::stoul(s.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                // Any other escaped character stands for itself, so a double backslash gives one.
                one = std::string(1, e == 'r' ? '\r' : e == 'n' ? '\n' : e == 'b' ? '\b' : e);
            }
        }
        for (std::size_t n = 0; n < times; ++n) out += one;
        times = 1;
    }
    return out;
}

// The case lines of a fixture: "what | a | b", without comments.
std::vector<std::vector<std::string>> caseLines(const char* name) {
    std::ifstream in(std::string(PILEDROP_SOURCE_DIR "/tests/support/front_doors/") + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        out.push_back(split(line, " | "));
        EXPECT_EQ(out.back().size(), 3u) << line;
    }
    return out;
}

}  // namespace

std::vector<FrontDoorKeyCase> frontDoorKeyCases() {
    std::vector<FrontDoorKeyCase> cases;
    for (const auto& fields : caseLines("keys.txt")) {
        FrontDoorKeyCase c{fields[0], {}, {}};
        for (std::string press : words(fields[1])) {
            FrontDoorPress p;
            // Each prefix is tried once, in this order, and must stand at the front. Shift+AltGr+
            // sets both bits, but after AltGr+Shift+ only AltGr is taken and Shift+ stays in the
            // name.
            for (const auto& [prefix, bit] : {std::pair{"Shift+", keymod::shift}, std::pair{"AltGr+", keymod::altGr},
                                              std::pair{"NumLock+", keymod::numLock}}) {
                if (press.rfind(prefix, 0) == 0) {
                    p.mods |= bit;
                    press = press.substr(std::string(prefix).size());
                }
            }
            const std::size_t equals = press.find('=');
            p.name = press.substr(0, equals);
            // Only the first equals sign separates, so the text may be one itself. Without a sign
            // the text stays unset, which differs from the empty text of a press that ends in the
            // sign.
            if (equals != std::string::npos) p.text = unescaped(press.substr(equals + 1));
            c.presses.push_back(p);
        }
        for (const std::string& key : words(fields[2])) {
            // Both numbers are decimal: 30/97 is scan code 30 with character code 97.
            const std::size_t slash = key.find('/');
            c.keys.push_back({static_cast<uint8_t>(std::stoul(key.substr(0, slash))),
                              static_cast<uint8_t>(std::stoul(key.substr(slash + 1)))});
        }
        cases.push_back(c);
    }
    return cases;
}

std::vector<FrontDoorConsoleCase> frontDoorConsoleCases() {
    std::vector<FrontDoorConsoleCase> cases;
    for (const auto& fields : caseLines("console.txt")) {
        FrontDoorConsoleCase c{fields[0], {}, {}};
        for (const std::string& write : words(fields[1])) {
            // The attribute before the first colon is hexadecimal; later colons belong to the
            // bytes.
            const std::size_t colon = write.find(':');
            c.writes.push_back({static_cast<uint8_t>(std::stoul(write.substr(0, colon), nullptr, 16)),
                                unescaped(write.substr(colon + 1))});
        }
        for (const std::string& cell : words(fields[2])) {
            // The last slash is the one sought, so the character may be a slash too: 2,5=//1f is
            // row 2, column 5, code 47 and attribute 0x1f.
            const std::size_t comma = cell.find(','), equals = cell.find('='), slash = cell.rfind('/');
            const std::string code = unescaped(cell.substr(equals + 1, slash - equals - 1));
            c.cells.push_back({std::stoi(cell.substr(0, comma)), std::stoi(cell.substr(comma + 1, equals - comma - 1)),
                               static_cast<uint8_t>(code.at(0)),
                               static_cast<uint8_t>(std::stoul(cell.substr(slash + 1), nullptr, 16))});
        }
        cases.push_back(c);
    }
    return cases;
}

std::string keystrokesText(const std::vector<Keystroke>& keys) {
    std::string out;
    for (const Keystroke& k : keys) out += std::to_string(k.scanCode) + "/" + std::to_string(k.charCode) + " ";
    return out;
}
