// The names of the safe writer's temporary files, the same on every system.
#include <algorithm>

#include "host/safe_writer.h"
#include "host/temporary_names.h"

namespace host {

namespace {
// Accepts the same 62 characters that temporaryNameOf draws its tail from; if the two sets drift
// apart, leftover files are no longer recognised.
bool isLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string temporaryNameOf(std::string_view name, std::uint32_t (*pick)()) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    out.reserve(name.size() + 2 + temporaryTail);
    out.push_back('.');
    out.append(name);
    out.push_back('.');
    for (std::size_t i = 0; i < temporaryTail; ++i) out += letters[pick() % letters.size()];
    return out;
}

bool isTemporaryFileOf(std::string_view entry, std::string_view name) {
    const std::size_t prefix = name.size() + 2;  // "." name "."
    // The exact length is tested first, which keeps the indexing and substr below within entry.
    // For the name "save" the prefix is 6, so entry must have 12 characters, with its second dot
    // at index 5.
    if (entry.size() != prefix + temporaryTail || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[prefix - 1] != '.') {
        return false;
    }
    const std::string_view tail = entry.substr(prefix);
    return std::all_of(tail.begin(), tail.end(), isLetterOrDigit);
}

}  // namespace host
