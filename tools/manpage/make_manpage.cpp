// piledrop-manpage: writes the manual page piledrop(6) from the text that
// "piledrop --help" prints, so that the two never say different things: the
// usage line gives the synopsis, the line after it the description, each
// flag line (with the lines below it set in its description's column) an
// entry of the options, and the lines after them the notes.
//
// usage: piledrop-manpage OUT.6 DATE SUMMARY README
//   DATE     the page's date (of the release)
//   SUMMARY  what the game is, for the page's name line
//   README   where the player's guide is installed
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sys/sdl/options/command_line.h"

namespace {

// Text for roff: backslashes shown as such, a line never taken for a
// request, and the minus of a flag as a minus (not a hyphen).
std::string roff(const std::string& text, bool minusSigns) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-' && minusSigns) out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// The usage's words in capitals, what the player gives, in italics.
std::string synopsis(const std::string& usage) {
    std::string out;
    std::size_t i = 0;
    while (i < usage.size()) {
        if (usage[i] >= 'A' && usage[i] <= 'Z') {
            const std::size_t end = usage.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", i);
            out += "\\fI" + usage.substr(i, end - i) + "\\fR";
            i = end == std::string::npos ? usage.size() : end;
        } else {
            out += usage[i++];
        }
    }
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "  --flag VALUE   what it does": the flag, its value (may be empty) and
// its description; false for any other line.
bool flagLine(const std::string& line, std::string& flag, std::string& value, std::string& what) {
    if (line.rfind("  --", 0) != 0) return false;
    const std::size_t gap = line.find("  ", 2);
    if (gap == std::string::npos) return false;
    const std::string head = line.substr(2, gap - 2);
    const std::size_t space = head.find(' ');
    flag = head.substr(0, space);
    value = space == std::string::npos ? std::string() : head.substr(space + 1);
    what = line.substr(line.find_first_not_of(' ', gap));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: piledrop-manpage OUT.6 DATE SUMMARY README\n");
        return 2;
    }
    // The generic place of the options file, not this machine's.
    const std::vector<std::string> lines = linesOf(portoptions::helpText(""));
    const std::string usagePrefix = "Usage: piledrop ";
    if (lines.size() < 3 || lines[0].rfind(usagePrefix, 0) != 0) {
        std::fprintf(stderr, "piledrop-manpage: the help text does not start with \"%s\"\n", usagePrefix.c_str());
        return 1;
    }

    std::ostringstream page;
    page << ".TH PILEDROP 6 \"" << argv[2] << "\" \"" << roff(portoptions::versionText().substr(0, portoptions::versionText().find('\n')), false)
         << "\" \"Games\"\n"
         << ".SH NAME\n"
         << "piledrop \\- " << roff(argv[3], false) << "\n"
         << ".SH SYNOPSIS\n"
         << ".B piledrop\n"
         << synopsis(roff(lines[0].substr(usagePrefix.size()), false)) << "\n"
         << ".SH DESCRIPTION\n"
         << roff(lines[1], false) << "\n"
         << ".SH OPTIONS\n";
    std::size_t i = 2;
    while (i < lines.size() && lines[i].empty()) ++i;
    std::string flag, value, what;
    for (; i < lines.size() && flagLine(lines[i], flag, value, what); ++i) {
        // A description goes on in the lines below set in its column.
        while (i + 1 < lines.size() && lines[i + 1].rfind("    ", 0) == 0) {
            const std::string& more = lines[++i];
            what += " " + more.substr(more.find_first_not_of(' '));
        }
        // A value in capitals stands for one the player gives (in italics);
        // any other is typed as it is.
        const bool placeholder = !value.empty() && value.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos;
        if (placeholder) page << ".TP\n.BI \"" << roff(flag, true) << " \" " << roff(value, false);
        else page << ".TP\n.B \"" << roff(flag, true) << (value.empty() ? "" : " ") << roff(value, false) << "\"";
        page << "\n" << roff(what, false) << "\n";
    }
    page << ".SH NOTES\n";
    while (i < lines.size() && lines[i].empty()) ++i;
    bool indented = false;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            page << ".PP\n";
            continue;
        }
        const bool inset = line.rfind("  ", 0) == 0;
        if (inset && !indented) page << ".RS\n";
        if (!inset && indented) page << ".RE\n";
        indented = inset;
        page << roff(inset ? line.substr(line.find_first_not_of(' ')) : line, false) << "\n";
    }
    if (indented) page << ".RE\n";
    page << ".SH SEE ALSO\n"
         << "The player's guide, " << roff(argv[4], false) << ".\n";

    std::ofstream out(argv[1], std::ios::binary);
    out << page.str();
    out.close();
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
