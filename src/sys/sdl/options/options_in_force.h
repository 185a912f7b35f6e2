// The port's options in force for this run: the options file, then the
// command line over it; what the player changed of the window goes back into
// the file at the end.
#pragma once
#include <string>

#include "sys/sdl/options/port_options.h"

namespace sdlbackend {

extern portoptions::PortOptions options;
// The run recorded to a file of the player's choosing, or a replay watched.
struct ReplayChoice {
    std::string record;
    std::string watch;
    unsigned speed = 1;  // the speed it is watched at to begin with
};
extern ReplayChoice replayChoice;
// May end the program (--help, --version, a flag it does not know).
void readOptions(int argc, char** argv);

// The window's full-screen state, its size in a window, and its place.
struct WindowPlace {
    bool fullscreen = false;
    int width = 0, height = 0;
    bool placed = false;
    int x = 0, y = 0;
};
void windowOpened(const WindowPlace& place);  // the first time it opens
void windowClosing(const WindowPlace& place);
// What the player changed of the window goes into the options file.
void rememberWindow();

}  // namespace sdlbackend
