// The port's options file: read with inih (or the system's profile-file
// calls, see ini_text.h), written atomically.
#include "sys/sdl/options/port_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "sys/sdl/options/ini_text.h"

namespace portoptions {

namespace {

// Larger than any options file the game writes by far; the rest is ignored.
constexpr std::size_t largestFileBytes = 64 * 1024;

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
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!parseInt(text.substr(0, at), a) || !parseInt(text.substr(at + 1), b)) return false;
    first = a;
    second = b;
    return true;
}

struct Reading {
    PortOptions options;
    Warnings* warnings;
};

// A value as it may be shown on a terminal: printable, and short.
std::string shown(const char* value) {
    std::string out;
    for (const char* c = value; *c != '\0' && out.size() < 40; ++c) {
        out.push_back(*c >= 32 && *c < 127 ? *c : '?');
    }
    return out;
}

void warnBad(Reading& r, const std::string& key, const char* value, const char* expected) {
    r.warnings->push_back("bad value \"" + shown(value) + "\" for " + key + " (" + expected + "); the default is used");
}

// One name = value line of the file.
int takeLine(void* user, const char* section, const char* name, const char* value) {
    Reading& r = *static_cast<Reading*>(user);
    PortOptions& o = r.options;
    const std::string s = section, n = name;
    const std::string key = s + "." + n;
    if (s == "window" && n == "fullscreen") {
        if (!parseBool(value, o.fullscreen)) warnBad(r, key, value, "yes or no");
    } else if (s == "window" && n == "size") {
        if (!parseWindowSize(value, o.windowWidth, o.windowHeight)) {
            warnBad(r, key, value, "WIDTHxHEIGHT, at least 320x240");
        }
    } else if (s == "window" && n == "position") {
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
        r.warnings->push_back("unknown option " + shown(key.c_str()) + " is ignored");
    }
    return 1;  // our own warnings say what was wrong; go on with the next line
}

}  // namespace

bool parseBool(std::string_view text, bool& value) {
    for (const char* yes : {"yes", "true", "on", "1"}) {
        if (equalsNoCase(text, yes)) return value = true, true;
    }
    for (const char* no : {"no", "false", "off", "0"}) {
        if (equalsNoCase(text, no)) return value = false, true;
    }
    return false;
}

bool parseWindowSize(std::string_view text, int& width, int& height) {
    int w = 0, h = 0;
    if (!parsePair(text, 'x', w, h) && !parsePair(text, 'X', w, h)) return false;
    if (w < minWindowWidth || h < minWindowHeight || w > maxWindowSide || h > maxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

bool parsePosition(std::string_view text, int& x, int& y) {
    int px = 0, py = 0;
    if (!parsePair(text, ',', px, py)) return false;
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
    if (!parseInt(text, v) || v < 0 || v > maxVolume) return false;
    volume = v;
    return true;
}

PortOptions parseOptionsText(std::string_view text, Warnings& warnings) {
    Reading r{PortOptions{}, &warnings};
    const std::string copy(text.substr(0, std::min(text.size(), largestFileBytes)));
    const int firstBadLine = parseIniText(copy, takeLine, &r);
    if (firstBadLine > 0) {
        warnings.push_back("line " + std::to_string(firstBadLine) +
                           " is no option line; such lines are ignored");
    }
    return r.options;
}

std::string optionsText(const PortOptions& o) {
    std::ostringstream out;
    out << "; PILEDROP's window, sound and play options. The game writes the\n"
           "; window's size and full-screen state here when it ends.\n"
           "\n[window]\n"
        << "fullscreen = " << (o.fullscreen ? "yes" : "no") << "\n";
    if (o.windowWidth > 0 && o.windowHeight > 0) out << "size = " << o.windowWidth << "x" << o.windowHeight << "\n";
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

std::string configHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.config";
}

std::string optionsPath() {
    const std::string base = configHome();
    return base.empty() ? std::string() : base + "/piledrop/piledrop.ini";
}

PortOptions loadOptions(const std::string& path, Warnings& warnings) {
    if (path.empty()) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) warnings.push_back("cannot read " + path + ": " + std::strerror(errno));
        return {};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        warnings.push_back(path + " is no file; the default options are used");
        return {};
    }
    std::string text(largestFileBytes, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) {
        warnings.push_back("cannot read " + path + ": " + std::strerror(errno) + "; the default options are used");
        return {};
    }
    text.resize(got);
    Warnings found;
    PortOptions options = parseOptionsText(text, found);
    for (std::string& w : found) warnings.push_back(path + ": " + w);
    return options;
}

namespace {

// Every folder of the path that is missing, made for the player only.
bool makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool saveOptions(const std::string& path, const PortOptions& options, std::string& reason) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) {
        reason = "no folder for the options file";
        return false;
    }
    const std::string folder = path.substr(0, slash);
    if (!makeFolders(folder)) {
        reason = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    std::string temporary = folder + "/.piledrop.ini.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = "cannot write in " + folder + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    // The first failure's reason is the one told.
    int error = 0;
    if (!writeAll(fd, optionsText(options)) || ::fsync(fd) != 0) error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        reason = "cannot write " + path + ": " + std::strerror(error);
        ::unlink(temporary.c_str());
        return false;
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace portoptions
