// Inside the SDL2 backend: the pieces its files share. The game and the
// shared emulated PC see only platform/backend.h.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string_view>

#include "platform/speaker.h"

namespace sdlbackend {

// Real time since the program started, in nanoseconds.
uint64_t realNs();
// Sleep for about ns (interrupted early by a signal).
void sleepNs(uint64_t ns);

// Window, picture and presentation (sdl_window.cpp).
bool videoAvailable();    // SDL's video started: there is a display
void openWindow();
void closeWindow();
bool windowOpen();
// Shows the frame buffer through the colour registers as they stand now;
// unchanged frames are not drawn again unless the window needs it.
void showFrame();
void repaintNeeded();
void toggleFullscreen();
void saveScreenshot();   // piledrop-NNNN.png in the current directory
uint64_t lastShownFrame();

// Keys and window events (sdl_input.cpp).
void pumpEvents();
// Closing the window, SIGINT or SIGTERM: a quit request, answered once, from
// the main thread.
void leaveIfAsked();
extern volatile std::sig_atomic_t quitSignal;
extern bool quitRequested;

// Sound (sdl_audio.cpp).
void openAudio();
void closeAudio();
void queueSpeakerChange(const SpeakerEvent& event);

// The text console on the terminal (sdl_console.cpp).
void writeConsole(std::string_view text);
void applyConsoleColours();
// Keys typed on the terminal while there is no window; true if any came.
bool readTerminalKeys(uint64_t waitNs);
bool terminalKeysAvailable();
// Last words on the way out: colours reset, an error also in a message box
// when nobody sees the terminal.
void finishConsole(int status);

// While it lives, what system libraries write to standard error goes
// nowhere: the player's terminal is for the game's own log, and the libraries
// complain at length about a missing sound card or display server.
struct QuietStderr {
    int saved = dup(STDERR_FILENO);
    QuietStderr() {
        const int none = open("/dev/null", O_WRONLY);
        if (none >= 0) {
            dup2(none, STDERR_FILENO);
            close(none);
        }
    }
    ~QuietStderr() {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace sdlbackend
