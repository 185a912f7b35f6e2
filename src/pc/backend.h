// What each backend (headless, SDL2, browser) supplies to the shared
// emulated PC. Exactly one backend is linked into each executable.
// Game code never includes this header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace backend {

// Time since the start of the program, in nanoseconds.
uint64_t clockNs();
// One poll of the keyboard or a clock: the headless backend advances
// virtual time by one fixed step; a real backend pumps events and yields.
void pollStep();
// Let time run until ns (a retrace, the end of a millisecond wait).
void waitUntil(uint64_t ns);
// A key read found the buffer empty: return once a keystroke is queued.
void awaitKeystroke();
// Calendar seconds at the start of the program.
uint64_t calendarStartSeconds();
// The video mode changed (a window opens or closes).
void videoModeChanged();
// A retrace began: the frame buffer and colour registers as they stand now
// are the frame the player sees.
void presentFrame();
// The speaker gate or tone changed (the event is already in the log).
void speakerChanged();
// Text for the console, exactly the bytes the game wrote.
void consoleWrite(std::string_view text);
// The console colours changed (console.foreground/background: PC colours 0-15).
void consoleColoursChanged();
// The text window was cleared (the cursor is back at the top left).
void consoleCleared();
// The kind of key wait changed (pc/key_wait.h).
void keyWaitChanged();
// Answer of the display probe.
bool displayPresent();
// Playing a replay back, the replayed run's clock stands at ns (it only
// moves on): the headless backend takes it as its own time, a window or
// a page shows the run at the replay's own pace.
void replayTime(uint64_t ns);
// End the process with this status.
[[noreturn]] void terminate(int status);

}  // namespace backend
