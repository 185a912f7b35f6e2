// The page's side of the browser backend: small JavaScript functions (in
// web_page.cpp) over the clock, keys, canvas, console, sound and storage
// that the page script (page.js) keeps.
#pragma once
#include <cstdint>

extern "C" {
// The game clock in milliseconds: real time that stands still while the
// tab is hidden and moves at most a capped step after a stall.
double pd_clock_ms();
// 1 while the game clock stands still (the tab is hidden), else 0.
int pd_clock_stopped();
// Real time in milliseconds (performance.now), for the backend's own pacing.
double pd_real_ms();
// Gives the browser control for about this many milliseconds (0: just a
// turn of its event loop), or until the next key event when that comes
// first. The program resumes from the same point.
void pd_sleep(int milliseconds);
// The next keystroke the page has taken (scan code << 8 | character), -1 if none.
int pd_take_key();
// Milliseconds until a held key next repeats, -1 if no key is held.
double pd_keys_due_ms();
// A retrace: paints the 320 x 200 picture of RGBA bytes on the canvas, or
// keeps the picture shown when rgba is null (nothing changed). A frame
// shown later in the same retrace period comes with newPeriod 0.
void pd_retrace(const uint8_t* rgba, int newPeriod);
// The emulated card entered the graphics mode (1) or the text mode (0).
void pd_video_mode(int graphics);
// The speaker's gate and divisor from this moment of the game clock on.
void pd_speaker(double clockMs, int on, int divisor);
// Text for the 80 x 25 console in PC colours 0-15.
void pd_console_write(const char* text, int length, int foreground, int background);
void pd_console_clear(int background);
// Copies the save folder to lasting storage and waits for it: 0 on success.
int pd_sync_save();
// Takes the lock that the page's tabs share around their saves, then reads
// the save folder anew from lasting storage, and waits for both: 0 on
// success (the lock is then held until pd_unlock_storage).
int pd_lock_storage();
void pd_unlock_storage();
// The kind of key wait (0 play, 1 menu, 2 help, 3 question, 4 any key,
// 5 name entry) changed: the page's touch bar and gamepads follow it.
void pd_key_wait(int kind);
// The controller buttons held now, over every gamepad and the touch bar
// (the bits of PD.pad.button, which are those of frontend/pad_mapping.h).
int pd_pad_buttons();
// How soon the gamepads must be looked at again, in ms (-1: never needed).
double pd_pad_due_ms();
// 1 once after the page was hidden, closed or left, else 0.
int pd_take_leaving();
// The program has ended with this status.
void pd_ended(int status);
}
