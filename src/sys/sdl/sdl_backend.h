// Inside the SDL2 backend: the pieces its files share. The game and the
// shared emulated PC see only pc/backend.h.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL_video.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/speaker.h"
#include "pc/text_screen.h"
#include "sys/sdl/options/port_options.h"

namespace sdlbackend {

// The port's options in force for this run (sdl_options.cpp): the options
// file, then the command line. readOptions may end the program (--help,
// --version, a flag it does not know).
extern portoptions::PortOptions options;
void readOptions(int argc, char** argv);
// The window's full-screen state, its size in a window, and its place.
struct WindowPlace {
    bool fullscreen = false;
    int width = 0, height = 0;
    bool placed = false;
    int x = 0, y = 0;
};
void windowOpened(const WindowPlace& place);   // the first time it opens
void windowClosing(const WindowPlace& place);
// What the player changed of the window goes into the options file.
void rememberWindow();

// Real time since the program started, in nanoseconds.
uint64_t realNs();
// Sleep for about ns (interrupted early by a signal).
void sleepNs(uint64_t ns);

// The game's clock and the pause (sdl_pause.cpp): real time less the time
// the window spent minimised or hidden.
uint64_t gameNs();
bool gamePaused();
void setGamePaused(bool paused);
void holdWhilePaused();  // returns once the window is back

// Window, picture and presentation (sdl_window.cpp).
bool videoAvailable();    // SDL's video started: there is a display
void openWindow();
void closeWindow();
bool windowOpen();
// The frame buffer or the colour registers differ from what the window
// shows, or the window must be drawn again (it was exposed or resized).
bool frameDiffers();
// Shows the frame buffer through the colour registers as they stand now;
// unchanged frames are not drawn again unless the window needs it.
void showFrame();
// The same, for a caller that has just seen frameDiffers say yes.
void drawFrame();
void repaintNeeded();
void toggleFullscreen();
// When the text screen's cursor next blinks (never in the graphics mode).
uint64_t textCursorDueNs();
bool windowHidden();     // minimised, or hidden from the desktop
// The mouse pointer hidden in full screen and during play.
void updatePointer();
uint64_t lastShownFrame();
void setWindowIcon(SDL_Window* window);  // sdl_window_icon.cpp
// The text screen's picture in the window (sdl_text_view.cpp).
// whole: the window's picture must be drawn again whole (it was exposed,
// resized, or showed the graphics mode).
void drawTextPicture(SDL_Window* window, bool cursorShown, bool whole);
// The text screen's picture at width x height, as RGB rows.
std::vector<uint8_t> textPictureRgb(bool cursorShown, int width, int height);

// F12 (sdl_screenshot.cpp): the picture as the player sees it, 1280 x 960,
// piledrop-NNNN.png in the pictures folder, else the current directory.
void saveScreenshot();

// Keys and window events (sdl_input.cpp).
void pumpEvents();
// When held keys next make a keystroke without an event (see pc/key_composer.h).
uint64_t keysDueNs();
// Closing the window, SIGINT or SIGTERM: a quit request, answered once, from
// the main thread.
void leaveIfAsked();
extern volatile std::sig_atomic_t quitSignal;
extern bool quitRequested;

// Sound (sdl_audio.cpp).
void openAudio();
void closeAudio();
void queueSpeakerChange(const SpeakerEvent& event);
void pauseAudio(bool paused);

// The text console on the terminal and the text screen (sdl_console.cpp).
const TextScreen& textScreen();
uint64_t textScreenChanges();  // counts every change of it
void writeConsole(std::string_view text);
void applyConsoleColours();
// Keys typed on the terminal while there is no window; true if any came.
bool readTerminalKeys(uint64_t waitNs);
bool terminalKeysAvailable();
// Last words on the way out: colours reset; after an error, where the game
// looked for its files and where README.TXT is, and, when nobody sees the
// terminal, the message kept in the window until a key.
void finishConsole(int status);
// Those lines for a numbered error (sdl_error_help.cpp).
std::string errorHelp(unsigned code);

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
