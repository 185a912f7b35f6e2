// The window's key events for the PC's key composer (pc/key_composer.h):
// SDL's scancodes are the key table's positions, its modifiers the
// composer's, its text events the layout's text. The window's own keys
// (F11 and Alt+Enter for full screen, F12 for a screenshot) never become
// keystrokes. Needs only SDL's headers, so tests can drive it without a
// display.
#pragma once
#include <SDL_events.h>

#include <cstdint>

#include "pc/key_composer.h"

enum class WindowKey { none, fullScreen, screenshot };

// One event of the window (others than key and text events are left alone).
WindowKey feedKeyEvent(KeyComposer& keys, const SDL_Event& e, uint64_t now);
