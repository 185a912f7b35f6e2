// The page's side of the browser backend: small JavaScript functions (in
// page_calls.cpp) over the clock, keys, canvas, text screen, sound and
// storage that the program's side of the page keeps (program/*.js, where
// the program runs: the page's worker, or the page itself), which hands the
// page what only the page can do.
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
// The names (KeyboardEvent.code) of the PC's keys, separated by blanks:
// the page keeps these from the browser.
void pd_learn_keys(const char* names);
// The next key event the page has taken, -1 if none: its kind (0 key up,
// 1 key down, 2 a character typed without a key, 3 the keyboard's focus
// lost) | the composer's modifier bits << 8 | 1 << 16 when it has text.
// The key's name and its text are written (UTF-8, ended) into the buffers.
int pd_take_key_event(char* name, int nameSize, char* text, int textSize);
// Real time in milliseconds when the event taken last came.
double pd_key_event_ms();
// Keystrokes made of the page's key events: count pairs of scan code and
// character, for a watcher the page may have (the browser test).
void pd_keystrokes_made(const uint8_t* pairs, int count);
// A retrace: rows first to first + count of the 320 x 200 colour indices
// at pixels changed (count 0: none), and the 256 colours as RGBA bytes
// when they changed (else null); the page draws the picture. A frame shown
// later in the same retrace period comes with newPeriod 0.
void pd_retrace(const uint8_t* pixels, int first, int count, const uint32_t* colours, int newPeriod);
// The emulated card entered the graphics mode (1) or the text mode (0).
void pd_video_mode(int graphics);
// The speaker's gate and tone (hertz; 0: none set yet) from this moment of
// the game clock on.
void pd_speaker(double clockMs, int on, double hertz);
// The 80 x 25 text screen: a code point and an attribute for each cell,
// row by row.
void pd_text_screen(const uint32_t* codePoints, const uint8_t* attributes);
// The sixteen text colours as 0xRRGGBB.
void pd_text_colours(const uint32_t* rgb);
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
// (the bits of PD.pad.button, which are those of frontend/pad_mapping.h);
// the page tells of each change, which ends a rest.
int pd_pad_buttons();
// 1 once after the page was hidden, closed or left, else 0.
int pd_take_leaving();
// The program has ended with this status.
void pd_ended(int status);
// Recorded games. The replays folder (the last game, a replay opened to be
// watched) copied to lasting storage, waited for: 0 on success.
int pd_keep_replays();
// The name of the replay the page was opened to watch, in the replays
// folder (written, ended, into the buffer): its length, 0 to play instead.
int pd_watch_name(char* name, int nameSize);
// The speed the page was asked to start watching at, as a watcher names it
// (playbackspeed's: "8", "max"), written the same way: its length, 0 for none.
int pd_watch_speed(char* text, int textSize);
// The next control the page's buttons gave while watching (the numbers of
// PaceControl; 100 stops), -1 if none.
int pd_take_watch_control();
// The pace of the replay watched, for the page to show: its speed (times
// its own, 0 as fast as it can), that speed in words, and whether paused.
void pd_watch_pace(int speed, const char* shown, int paused);
// How the watching ended (the numbers of PlaybackOutcome::Kind) and what
// was wrong, if anything, in words.
void pd_watch_ended(int kind, const char* message);
}
