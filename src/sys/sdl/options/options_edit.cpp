/*
 * Changes chosen values in the text of an options file and keeps the rest of it, comments and
 * order included. changedValues turns the differences between two sets of options into section,
 * name and text. withValues splits the old text into lines, reads them by the INI parser's rules
 * and gathers edits as places in that old text, which are applied from the end backwards; sections
 * it did not find are added last. Both work on strings alone, so reading and saving the file is
 * the caller's part.
 */
#include "sys/sdl/options/options_edit.h"

#include <algorithm>
#include <optional>

namespace portoptions {

namespace {

// The characters are spelled out so that bytes of UTF-8 letters do not count as spaces, whatever
// the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

struct Line {
    std::size_t start = 0;  // in the text
    // A view into the caller's text, which must outlive the line.
    std::string_view text;  // without its line ending
};

// A newline at the very end starts no further line: "a\n" is one line, and an empty text has none.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The parser passes over a byte order mark before the first line.
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        // The start moves past the mark along with the text, so places still count from the file's
        // first byte and a "[" right after the mark is seen as a section.
        if (at == 0 && line.starts_with(byteOrderMark)) {
            lines.push_back({byteOrderMark.size(), line.substr(byteOrderMark.size())});
        } else {
            lines.push_back({at, line});
        }
        at = end + 1;
    }
    return lines;
}

// Where an inline comment starts (";" after a space), or the line's end.
std::size_t commentAt(std::string_view line, std::size_t from) {
    // False at the start, so a ";" at from itself is part of the text, as is the one in "a;b".
    bool afterSpace = false;
    for (std::size_t i = from; i < line.size(); ++i) {
        if (afterSpace && line[i] == ';') return i;
        afterSpace = isSpace(line[i]);
    }
    return line.size();
}

// What a line is to the INI parser.
struct Parsed {
    // Blank lines, comments and lines that make no sense are all other; they are kept as they are
    // and never receive a value.
    enum class Kind { other, section, option, continuation } kind = Kind::other;
    std::string_view section;  // for a section line
    std::string_view name;     // for an option line
    std::size_t valueStart = 0, valueEnd = 0;  // the value, within the line
};

// For "volume = 80 ; loud" the name is "volume" and the value runs from 9 to 11, so replacing it
// leaves the space and the comment in place.
Parsed parse(std::string_view line, bool mayContinue) {
    Parsed p;
    std::size_t first = 0;
    while (first < line.size() && isSpace(line[first])) ++first;
    // Tested before continuation, so an indented comment is not taken for more of a value.
    if (first == line.size() || line[first] == ';' || line[first] == '#') return p;
    // An indented line after an option continues that option's value.
    if (mayContinue && first > 0) {
        p.kind = Parsed::Kind::continuation;
        return p;
    }
    if (line[first] == '[') {
        const std::size_t close = line.find(']', first + 1);
        // A "]" inside an inline comment closes nothing: "[a ;b]" is no section.
        if (close == std::string_view::npos || commentAt(line, first + 1) < close) return p;
        p.kind = Parsed::Kind::section;
        p.section = line.substr(first + 1, close - first - 1);
        return p;
    }
    std::size_t delimiter = first;
    const std::size_t comment = commentAt(line, first);
    while (delimiter < comment && line[delimiter] != '=' && line[delimiter] != ':') ++delimiter;
    // The first "=" or ":" outside a comment parts name from value, so "a:b=c" is "a" with "b=c";
    // a line without one is other.
    if (delimiter >= comment) return p;
    std::size_t nameEnd = delimiter;
    while (nameEnd > first && isSpace(line[nameEnd - 1])) --nameEnd;
    p.kind = Parsed::Kind::option;
    p.name = line.substr(first, nameEnd - first);
    p.valueStart = delimiter + 1;
    while (p.valueStart < line.size() && isSpace(line[p.valueStart])) ++p.valueStart;
    p.valueEnd = std::max(p.valueStart, commentAt(line, delimiter + 1));
    while (p.valueEnd > p.valueStart && isSpace(line[p.valueEnd - 1])) --p.valueEnd;
    return p;
}

std::string boolText(bool value) { return value ? "yes" : "no"; }

}  // namespace

// Options that are equal on both sides give no entry, so their lines stay untouched. The order
// here is also the order of lines newly added to a section.
std::vector<OptionValue> changedValues(const PortOptions& from, const PortOptions& to) {
    std::vector<OptionValue> values;
    if (to.fullscreen != from.fullscreen) values.push_back({"window", "fullscreen", boolText(to.fullscreen)});
    // Width and height share one entry, so a change to either writes both; a size that is not
    // positive is left out.
    if ((to.windowWidth != from.windowWidth || to.windowHeight != from.windowHeight) && to.windowWidth > 0 &&
        to.windowHeight > 0) {
        values.push_back({"window", "size", std::to_string(to.windowWidth) + "x" + std::to_string(to.windowHeight)});
    }
    // A first placement is written even if the coordinates are equal. Losing the placement writes
    // nothing.
    if (to.placed && (!from.placed || to.windowX != from.windowX || to.windowY != from.windowY)) {
        values.push_back({"window", "position", std::to_string(to.windowX) + "," + std::to_string(to.windowY)});
    }
    if (to.scaling != from.scaling) {
        values.push_back({"window", "scale", to.scaling == Scaling::integer ? "integer" : "fit"});
    }
    if (to.volume != from.volume) values.push_back({"sound", "volume", std::to_string(to.volume)});
    if (to.pauseOnFocusLoss != from.pauseOnFocusLoss) {
        values.push_back({"play", "pause_on_focus_loss", boolText(to.pauseOnFocusLoss)});
    }
    if (to.controllers != from.controllers) values.push_back({"play", "controllers", boolText(to.controllers)});
    return values;
}

std::string withValues(std::string_view text, const std::vector<OptionValue>& values) {
    // One CRLF anywhere makes the added lines end that way too.
    const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::vector<Line> lines = linesOf(text);
    // What each line is, and the section it is in.
    std::vector<Parsed> parsed;
    std::vector<std::string_view> sectionOf;
    // Empty until the first header, so options above it belong to no named section.
    std::string_view section;
    bool mayContinue = false;
    for (const Line& line : lines) {
        parsed.push_back(parse(line.text, mayContinue));
        const Parsed& p = parsed.back();
        if (p.kind == Parsed::Kind::section) section = p.section;
        sectionOf.push_back(section);
        if (p.kind == Parsed::Kind::section) mayContinue = false;
        // Blank and comment lines change nothing here, so an indented line after them still
        // continues the option above.
        if (p.kind == Parsed::Kind::option) mayContinue = true;
    }
    // Each value goes on the last line that gives it, or after the last
    // line of its section, or into a section of its own at the end.
    struct Edit {
        std::size_t at;       // in the text
        std::size_t length;   // replaced
        std::string with;
    };
    std::vector<Edit> edits;
    std::vector<std::pair<std::string, std::string>> newSections;  // name, its lines
    for (const OptionValue& v : values) {
        std::optional<std::size_t> given, lastOfSection;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (sectionOf[i] != v.section) continue;
            // With duplicates the last line wins; earlier ones keep their old value.
            if (parsed[i].kind == Parsed::Kind::option && parsed[i].name == v.name) given = i;
            // Comments and blanks at a section's end don't count, so a new option goes above them.
            // Continuations do, so it never splits a value from its next lines.
            if (parsed[i].kind != Parsed::Kind::other) lastOfSection = i;
        }
        if (given) {
            const Parsed& p = parsed[*given];
            edits.push_back({lines[*given].start + p.valueStart, p.valueEnd - p.valueStart, v.value});
        } else if (lastOfSection) {
            const Line& after = lines[*lastOfSection];
            const std::size_t next = after.start + after.text.size();
            const std::size_t lineEnds = text.substr(next, 2) == "\r\n" ? 2 : (next < text.size() ? 1 : 0);
            // A last line without an ending gets one first: "[sound]" becomes "[sound]", then
            // "volume = 40" on its own line.
            edits.push_back({next + lineEnds, 0, (lineEnds == 0 ? lineEnd : "") + v.name + " = " + v.value + lineEnd});
        } else {
            auto added = std::find_if(newSections.begin(), newSections.end(),
                                      [&v](const auto& s) { return s.first == v.section; });
            // Values for the same missing section share one header.
            if (added == newSections.end()) added = newSections.insert(newSections.end(), {v.section, ""});
            added->second += v.name + " = " + v.value + lineEnd;
        }
    }
    // Edits from the end backwards, so that each one's place still holds;
    // edits at one place keep the order of the values.
    std::string out(text);
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    // Insertions at one place are joined before they go in; put in singly, each would land before
    // the last and reverse their order.
    for (std::size_t i = 0; i < edits.size();) {
        std::size_t j = i;
        std::string with;
        while (j < edits.size() && edits[j].at == edits[i].at && edits[j].length == 0) with += edits[j++].with;
        // The edit at i replaces existing text, so it goes alone.
        if (j == i) {
            out.replace(edits[i].at, edits[i].length, edits[i].with);
            ++i;
        } else {
            out.insert(edits[i].at, with);
            i = j;
        }
    }
    for (const auto& [name, body] : newSections) {
        // Leaves a blank line before the new header, first ending an unfinished last line; an
        // empty text starts with the header itself.
        if (!out.empty()) out += out.back() == '\n' ? lineEnd : lineEnd + lineEnd;
        out += "[" + name + "]" + lineEnd + body;
    }
    return out;
}

}  // namespace portoptions
