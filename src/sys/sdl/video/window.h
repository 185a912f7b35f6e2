// The window, titled as the game: opened with the text mode of the start-up
// log, it shows the text screen or the graphics mode until the program ends.
#pragma once
#include <cstdint>
#include <string>

namespace sdlbackend {

bool videoAvailable();  // SDL's video started: there is a display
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
bool windowHidden();  // minimised, or hidden from the desktop
// The mouse pointer hidden in full screen and during play.
void updatePointer();
// The window's title: the game's, and after it what the window does
// besides ("" for nothing).
void setWindowSubtitle(const std::string& subtitle);
// A few words for the player in the window's title, after the title,
// for a few seconds (say, where a screenshot went).
void showTitleNote(const std::string& note);
// Puts the title back once the note's time is over.
void updateTitle();

}  // namespace sdlbackend
