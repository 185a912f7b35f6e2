// The port's options for this run: the options file, then the command line
// over it; at the end, whatever the player changed of the window (full
// screen, size, place) goes back into the file.
#include "sys/sdl/options/options_in_force.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sys/sdl/options/command_line.h"
namespace sdlbackend {

portoptions::PortOptions options;
ReplayChoice replayChoice;

namespace {

struct OptionsFile {
    std::string path;
    portoptions::PortOptions asRead;  // the file's values (defaults where it had none)
    WindowPlace atStart;              // the window as this run opened it
    WindowPlace atEnd;
    bool opened = false;              // atStart holds the window's first state
    bool seenEnd = false;
};
OptionsFile file;

void warn(const portoptions::Warnings& warnings) {
    for (const std::string& w : warnings) std::fprintf(stderr, "piledrop: %s\n", w.c_str());
}

}  // namespace

void readOptions(int argc, char** argv) {
    file.path = portoptions::optionsPath();
    portoptions::Warnings warnings;
    file.asRead = portoptions::loadOptions(file.path, warnings);
    options = file.asRead;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const portoptions::CommandLine line = portoptions::applyCommandLine(arguments, options, warnings);
    switch (line.action) {
        case portoptions::Action::help:
            std::fputs(portoptions::helpText(file.path).c_str(), stdout);
            std::exit(0);
        case portoptions::Action::version:
            std::fputs(portoptions::versionText().c_str(), stdout);
            std::exit(0);
        case portoptions::Action::badUsage:
            std::fprintf(stderr, "piledrop: unknown option %s\nTry 'piledrop --help'.\n", line.badArgument.c_str());
            std::exit(2);
        case portoptions::Action::play: break;
    }
    // A flag that names a window size asks for a window for this run, even
    // where the file says full screen (unless --fullscreen says otherwise).
    if (line.set.window && !line.set.fullscreen) options.fullscreen = false;
    replayChoice = {line.record, line.replay, line.replaySpeed};
    warn(warnings);
}

void windowOpened(const WindowPlace& place) {
    if (file.opened) return;
    file.opened = true;
    file.atStart = place;
}

void windowClosing(const WindowPlace& place) {
    file.atEnd = place;
    file.seenEnd = true;
}

void rememberWindow() {
    if (!file.opened || !file.seenEnd || file.path.empty()) return;
    portoptions::PortOptions saved = file.asRead;
    const WindowPlace& a = file.atStart;
    const WindowPlace& b = file.atEnd;
    if (b.fullscreen != a.fullscreen) saved.fullscreen = b.fullscreen;
    if (b.width != a.width || b.height != a.height) {
        saved.windowWidth = b.width;
        saved.windowHeight = b.height;
    }
    if (b.placed && (!a.placed || b.x != a.x || b.y != a.y)) {
        saved.placed = true;
        saved.windowX = b.x;
        saved.windowY = b.y;
    }
    if (saved == file.asRead) return;
    std::string reason;
    if (!portoptions::saveChangedOptions(file.path, file.asRead, saved, reason)) {
        std::fprintf(stderr, "piledrop: the window's size is not remembered: %s\n", reason.c_str());
    }
}

}  // namespace sdlbackend
