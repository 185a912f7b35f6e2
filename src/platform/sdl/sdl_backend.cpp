// The backend players use: real time, a window, the keyboard and sound.
// Every wait sleeps until it is due and every poll pumps events and yields,
// so the game's polling loops cost little processor time.
#include <SDL2/SDL.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace sdlbackend {

namespace {
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
const uint64_t calendarAtStart = static_cast<uint64_t>(std::time(nullptr));

// A poll gives the rest of the system this long before the game goes on;
// the falling piece's loop polls twice a pass, so it runs about 500 passes
// a second, far more than the 18.2 ticks and 70 retraces it looks at.
constexpr uint64_t pollRestNs = 1'000'000;
// The end of a wait is spun rather than slept, for its precision (sleeps
// are asked to end within a few microseconds, see main).
constexpr uint64_t spinNs = 60'000;
// Long waits still look at the events this often; a retrace wait is one sleep.
constexpr uint64_t longestSleepNs = 20'000'000;
// A read that finds no key sleeps this long between looks.
constexpr uint64_t idleLookNs = 8'000'000;

void showIfRetracePassed() {
    if (windowOpen() && framesAt(realNs()) > lastShownFrame()) showFrame();
}
}  // namespace

uint64_t realNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - programStart)
            .count());
}

void sleepNs(uint64_t ns) {
    timespec t{static_cast<time_t>(ns / 1'000'000'000ULL), static_cast<long>(ns % 1'000'000'000ULL)};
    nanosleep(&t, nullptr);  // a signal ends it early; the caller looks again
}

}  // namespace sdlbackend

namespace backend {

using namespace sdlbackend;

uint64_t clockNs() { return gameNs(); }

void pollStep() {
    holdWhilePaused();
    pumpEvents();
    leaveIfAsked();
    showIfRetracePassed();
    sleepNs(pollRestNs);
}

void waitUntil(uint64_t ns) {
    for (;;) {
        holdWhilePaused();
        pumpEvents();
        leaveIfAsked();
        const uint64_t now = gameNs();
        if (now >= ns) return;
        const uint64_t left = ns - now;
        if (left > spinNs) {
            sleepNs(std::min(left - spinNs, longestSleepNs));
        } else {
            while (gameNs() < ns) sched_yield();
            return;
        }
    }
}

void awaitKeystroke() {
    while (keystrokesWaiting() == 0) {
        holdWhilePaused();
        leaveIfAsked();
        if (windowOpen()) {
            pumpEvents();
            if (keystrokesWaiting() != 0) return;
            leaveIfAsked();
            showIfRetracePassed();
            sleepNs(idleLookNs);
        } else if (terminalKeysAvailable()) {
            readTerminalKeys(idleLookNs * 4);
        } else {
            // Nothing can be typed: no window and no terminal. A question in
            // the text mode is answered "no"; anywhere else the game ends.
            if (video.mode == VideoMode::text) {
                pushKeystroke({scan::esc, 27});
            } else {
                quitRequested = true;
                leaveIfAsked();
            }
        }
    }
}

uint64_t calendarStartSeconds() { return calendarAtStart; }

// The window opens with the first mode, the text mode of the start-up log,
// and shows whichever mode is set until the program ends.
void videoModeChanged() {
    if (video.mode == VideoMode::text) textModeStarted();
    openWindow();
    repaintNeeded();
}

void presentFrame() {
    if (windowOpen()) showFrame();
}

void speakerChanged() {
    if (!speaker.log.empty()) queueSpeakerChange(speaker.log.back());
}

void consoleWrite(std::string_view text) { writeConsole(text); }

void consoleColoursChanged() { applyConsoleColours(); }

// The terminal is the player's own: it is not wiped; the log follows what
// is already there. The text screen in the window is cleared.
void consoleCleared() { clearConsoleScreen(); }

// The controllers read the kind of key wait when they next give keys; the
// pointer hides during play.
void keyWaitChanged() { updatePointer(); }

bool displayPresent() { return videoAvailable(); }

void terminate(int status) {
    closeAudio();
    finishConsole(status);
    closeWindow();
    rememberWindow();
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace backend
