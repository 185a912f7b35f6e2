// The port's options file: read safely, parsed with inih (or the system's
// profile-file calls, see ini_text.h), written by the host's safe writer.
#include "sys/sdl/options/port_options.h"

#include <charconv>
#include <sstream>

#include "host/file_reading.h"
#include "host/paths.h"
#include "host/safe_writer.h"
#include "host/user_folders.h"
#include "host/folder_lock.h"
#include "sys/sdl/options/ini_text.h"
#include "sys/sdl/options/options_edit.h"

namespace portoptions {

namespace {

// Larger than any options file the game writes by far; a larger file is
// ignored whole.
constexpr std::size_t largestFileBytes = 64 * 1024;
// Longer than any line the game writes by far, and shorter than the
// longest the INI parser takes whole: it cuts longer ones into pieces and
// would take the end of one for a line of its own. A longer line is
// ignored whole.
constexpr std::size_t longestLine = 190;

// A whole decimal number, with spaces allowed around it. value is written only on success, so a
// caller's default survives bad text. from_chars takes a minus sign but no plus, and reports a
// number too large for an int as an error: " 12 " gives 12, while "+12" and "12px" give false.
bool parseInt(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

// Folds only the ASCII letters A to Z, so the result does not depend on the player's locale.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Two whole numbers joined by one separator.
bool parsePair(std::string_view text, char separator, int& first, int& second) {
    // The split is at the first separator; a second one stays in the right half, where parseInt
    // refuses it: "640x480x2" leaves "480x2". Spaces beside the separator pass, as in "640 x 480".
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!parseInt(text.substr(0, at), a) || !parseInt(text.substr(at + 1), b)) return false;
    first = a;
    second = b;
    return true;
}

// What takeLine needs, handed through the parser as an untyped pointer. options starts as the
// defaults and is overwritten line by line; warnings belongs to the caller of parseOptionsText.
struct Reading {
    PortOptions options;
    Warnings* warnings;
};

// The value is the file's own text and so passes through shownValue; key needs no such care, as
// takeLine has matched it to a known option by then.
void warnBad(Reading& r, const std::string& key, const char* value, const char* expected) {
    r.warnings->push_back("bad value \"" + shownValue(value) + "\" for " + key + " (" + expected + "); the default is used");
}

// One name = value line of the file.
int takeLine(void* user, const char* section, const char* name, const char* value) {
    // user is the Reading whose address parseOptionsText gave to the parser; the cast holds only
    // for that type.
    Reading& r = *static_cast<Reading*>(user);
    PortOptions& o = r.options;
    // Made into strings so that == compares the characters and not the pointers. Section and key
    // must match in exact case here, unlike words such as "Yes" among the values.
    const std::string s = section, n = name;
    const std::string key = s + "." + n;
    if (s == "window" && n == "fullscreen") {
        // The parse functions write their result only on success, so a refused value leaves the
        // field as it was.
        if (!parseBool(value, o.fullscreen)) warnBad(r, key, value, "yes or no");
    } else if (s == "window" && n == "size") {
        if (!parseWindowSize(value, o.windowWidth, o.windowHeight)) {
            warnBad(r, key, value, "WIDTHxHEIGHT, at least 320x240");
        }
    } else if (s == "window" && n == "position") {
        // placed follows the latest position line: a bad one after a good one turns it off again,
        // though windowX and windowY keep the earlier numbers.
        o.placed = parsePosition(value, o.windowX, o.windowY);
        if (!o.placed) warnBad(r, key, value, "X,Y");
    } else if (s == "window" && n == "scale") {
        if (!parseScaling(value, o.scaling)) warnBad(r, key, value, "fit or integer");
    } else if (s == "sound" && n == "volume") {
        if (!parseVolume(value, o.volume)) warnBad(r, key, value, "0 to 100");
    } else if (s == "play" && n == "pause_on_focus_loss") {
        if (!parseBool(value, o.pauseOnFocusLoss)) warnBad(r, key, value, "yes or no");
    } else if (s == "play" && n == "controllers") {
        if (!parseBool(value, o.controllers)) warnBad(r, key, value, "yes or no");
    } else {
        r.warnings->push_back("unknown option " + shownValue(key) + " is ignored");
    }
    return 1;  // our own warnings say what was wrong; go on with the next line
}

// The text as the parser takes it: up to a NUL byte (the parser reads a C
// string), each line longer than longestLine blanked with a warning, its
// line ending kept so that the lines keep their numbers.
std::string withLongLinesBlanked(std::string_view text, Warnings& warnings) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size());
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        ++number;
        // The CR of a CRLF ending does not count towards the limit: 190 characters and a CR still
        // pass.
        const std::size_t length = line.ends_with('\r') ? line.size() - 1 : line.size();
        if (length > longestLine) {
            warnings.push_back("line " + std::to_string(number) + " is longer than " + std::to_string(longestLine) +
                               " characters; it is ignored");
        } else {
            out.append(line);
        }
        if (!lastLine) out.push_back('\n');
        // After a last line without a newline this goes one past the size, which ends the loop. A
        // text that ends in a newline stops at exactly its size, so no empty extra line is
        // counted.
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string shownValue(std::string_view value) {
    constexpr std::size_t longestShown = 40;
    std::string out;
    for (const char c : value) {
        if (c == '\0' || out.size() >= longestShown) break;
        out.push_back(c >= 32 && c < 127 ? c : '?');
    }
    return out;
}

// Spaces are not trimmed here, so " yes" is refused; the text must be one of the eight words, in
// any case.
bool parseBool(std::string_view text, bool& value) {
    for (const char* yes : {"yes", "true", "on", "1"}) {
        // The comma stores the value and then returns true. Returning the assignment alone would
        // make "no" below look like a bad value.
        if (equalsNoCase(text, yes)) return value = true, true;
    }
    for (const char* no : {"no", "false", "off", "0"}) {
        if (equalsNoCase(text, no)) return value = false, true;
    }
    return false;
}

bool parseWindowSize(std::string_view text, int& width, int& height) {
    int w = 0, h = 0;
    // A failed first try leaves w and h alone, so the second starts clean; "640X480" passes by it.
    // The limits below are inclusive: 320x240 is accepted, 319x240 is not.
    if (!parsePair(text, 'x', w, h) && !parsePair(text, 'X', w, h)) return false;
    if (w < minWindowWidth || h < minWindowHeight || w > maxWindowSide || h > maxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

bool parsePosition(std::string_view text, int& x, int& y) {
    int px = 0, py = 0;
    if (!parsePair(text, ',', px, py)) return false;
    // Negative places are valid, since a display may lie left of or above the main one. Both ends
    // count: -65535 passes, -65536 does not.
    if (px < -farthestPosition || px > farthestPosition || py < -farthestPosition || py > farthestPosition) return false;
    x = px;
    y = py;
    return true;
}

bool parseScaling(std::string_view text, Scaling& scaling) {
    if (equalsNoCase(text, "fit")) return scaling = Scaling::fit, true;
    if (equalsNoCase(text, "integer")) return scaling = Scaling::integer, true;
    return false;
}

bool parseVolume(std::string_view text, int& volume) {
    int v = 0;
    // parseInt accepts a minus sign, so the lower bound has to be checked here.
    if (!parseInt(text, v) || v < 0 || v > maxVolume) return false;
    volume = v;
    return true;
}

PortOptions parseOptionsText(std::string_view text, Warnings& warnings) {
    Reading r{PortOptions{}, &warnings};
    if (text.size() > largestFileBytes) {
        warnings.push_back("the options are longer than " + std::to_string(largestFileBytes) +
                           " bytes; they are ignored and the defaults are used");
        return r.options;
    }
    // The blanked copy is a temporary that lives until this call returns, so takeLine must copy
    // whatever it keeps. As blanked lines keep their newlines, the number returned fits the
    // player's file. Only the first bad line is named, however many there are.
    const int firstBadLine = parseIniText(withLongLinesBlanked(text, warnings), takeLine, &r);
    if (firstBadLine > 0) {
        warnings.push_back("line " + std::to_string(firstBadLine) +
                           " is no option line; such lines are ignored");
    }
    return r.options;
}

// Writes each value in a form the parse functions above accept, so that a saved file reads back as
// the same options.
std::string optionsText(const PortOptions& o) {
    std::ostringstream out;
    out << "; PILEDROP's window, sound and play options. The game writes the\n"
           "; window's size and full-screen state here when it ends.\n"
           "\n[window]\n"
        << "fullscreen = " << (o.fullscreen ? "yes" : "no") << "\n";
    // No size is written while it is 0 x 0: parseWindowSize would refuse that, and a missing line
    // already gives 0 x 0 by default.
    if (o.windowWidth > 0 && o.windowHeight > 0) out << "size = " << o.windowWidth << "x" << o.windowHeight << "\n";
    // Left out unless placed, because any valid position line sets placed when the file is read
    // again.
    if (o.placed) out << "position = " << o.windowX << "," << o.windowY << "\n";
    out << "; fit: as large as the window allows at 4:3; integer: whole multiples only\n"
        << "scale = " << (o.scaling == Scaling::integer ? "integer" : "fit") << "\n"
        << "\n[sound]\n"
        << "; 0 to 100\n"
        << "volume = " << o.volume << "\n"
        << "\n[play]\n"
        << "pause_on_focus_loss = " << (o.pauseOnFocusLoss ? "yes" : "no") << "\n"
        << "controllers = " << (o.controllers ? "yes" : "no") << "\n";
    return out.str();
}

// An empty result means there is no config folder: loadOptions then gives the defaults, and
// replaceOptionsFile refuses with a reason.
std::string optionsPath() {
    const std::string base = host::configFolder();
    return base.empty() ? std::string() : base + "/piledrop/piledrop.ini";
}

namespace {

// Under the options folder's lock (another copy of the game may be saving
// the file): what a save cut short left, beside the file or where its link
// leads, is cleared away, then work goes on while the lock is held.
class OptionsFolderLock {
public:
    explicit OptionsFolderLock(const std::string& path) {
        // Leftovers are cleared only under the lock, as they might belong to a save still going on
        // in another copy. Without the lock the clearing is skipped, and the load or save that
        // made this object goes on all the same.
        if (!host::lockFolder(host::folderOf(path), lock_)) return;
        const std::string name = host::nameOf(path);
        // The view points into name, which therefore has to be a named string that outlives the
        // call below.
        const std::string_view names[] = {name};
        host::finishInterruptedReplacements(host::folderOf(path), names);
    }
    // Runs after a failed lockFolder too, so unlockFolder has to accept a lock_ that was not
    // taken.
    ~OptionsFolderLock() { host::unlockFolder(lock_); }
    // A copy would unlock the same folder a second time.
    OptionsFolderLock(const OptionsFolderLock&) = delete;
    OptionsFolderLock& operator=(const OptionsFolderLock&) = delete;

private:
    host::FolderLock lock_;
};

bool replaceOptionsFile(const std::string& path, const std::string& text, std::string& reason) {
    const std::string folder = host::folderOf(path);
    if (path.empty() || folder.empty()) {
        reason = "no folder for the options file";
        return false;
    }
    // The folder comes before the lock, since it is the folder itself that gets locked.
    if (!host::makeFolders(folder, reason)) return false;
    // Must be a named object: it is destroyed only after the return expression has been worked
    // out, so the replacement happens inside its lifetime. An unnamed one would be gone before
    // replaceWhole ran.
    const OptionsFolderLock lock(path);
    return host::replaceWhole(path, text, reason);
}

}  // namespace

PortOptions loadOptions(const std::string& path, Warnings& warnings) {
    if (path.empty()) return {};
    // On a first run the folder may not exist yet, and loading does not make it. The lock ends
    // with this block, before the file is read.
    if (host::isFolder(host::folderOf(path))) {
        const OptionsFolderLock clearedAway(path);  // what a save cut short left
    }
    const host::WholeFile file = host::readWholeFile(path, largestFileBytes);
    switch (file.status) {
        case host::WholeFile::Status::read: break;
        case host::WholeFile::Status::missing: return {};
        case host::WholeFile::Status::notAFile:
            warnings.push_back(path + " is no file; the default options are used");
            return {};
        case host::WholeFile::Status::unreadable:
            warnings.push_back("cannot read " + path + ": " + file.reason + "; the default options are used");
            return {};
        case host::WholeFile::Status::tooLarge:
            warnings.push_back(path + " is larger than " + std::to_string(largestFileBytes) +
                               " bytes; it is ignored and the default options are used");
            return {};
    }
    // Gathered apart so that the path is put only before this file's warnings, not before those
    // the caller already had.
    Warnings found;
    PortOptions options = parseOptionsText(file.bytes, found);
    for (std::string& w : found) warnings.push_back(path + ": " + w);
    return options;
}

// Writes the full text from options without looking at the present file; saveChangedOptions uses
// it only where there is none.
bool saveOptions(const std::string& path, const PortOptions& options, std::string& reason) {
    return replaceOptionsFile(path, optionsText(options), reason);
}

bool saveChangedOptions(const std::string& path, const PortOptions& asRead, const PortOptions& changed,
                        std::string& reason) {
    // Compared with what was read at the start, not with the file as it is now. If the player sets
    // volume to 50 in an editor while the game runs and also resizes the window, only the size is
    // in values, and the 50 stays.
    const std::vector<OptionValue> values = changedValues(asRead, changed);
    if (values.empty()) return true;
    // The file as it is now: the player may have edited it while the game ran.
    const host::WholeFile file = host::readWholeFile(path, largestFileBytes);
    using Status = host::WholeFile::Status;
    switch (file.status) {
        // With no text to edit, the whole set is written, not just the changed values.
        case Status::missing: return saveOptions(path, changed, reason);
        case Status::read: break;
        case Status::notAFile: reason = path + " is no file; it is left as it is"; return false;
        case Status::unreadable:
            reason = "cannot read " + path + ": " + file.reason + "; it is left as it is";
            return false;
        case Status::tooLarge:
            reason = path + " is larger than " + std::to_string(largestFileBytes) + " bytes; it is left as it is";
            return false;
    }
    const std::string text = withValues(file.bytes, values);
    // When the file already says the same, this counts as saved and nothing is written.
    return text == file.bytes || replaceOptionsFile(path, text, reason);
}

}  // namespace portoptions
