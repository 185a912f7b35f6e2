// Keys and window events: the window's key events and the controllers'
// buttons become the PC's keystrokes; closing the window or a signal is a
// quit request.
#pragma once
#include <csignal>
#include <cstdint>

namespace sdlbackend {

// Takes what the window system has brought.
void pumpEvents();
// When held keys next make a keystroke without an event.
uint64_t keysDueNs();
// Closing the window, SIGINT or SIGTERM: a quit request, answered once, from
// the main thread.
void leaveIfAsked();
extern volatile std::sig_atomic_t quitSignal;
extern bool quitRequested;

}  // namespace sdlbackend
