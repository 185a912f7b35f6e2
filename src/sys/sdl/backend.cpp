// The backend players use: real time, a window, the keyboard and sound.
// Polls and waits go through the frame pacer (pc/frame_pacer.h): a
// wait sleeps until it is due, a poll of a game that only idles sleeps until
// the clock ticks or a key comes, and a changed frame is shown as soon as
// the retrace rules allow, so the game's polling loops cost little
// processor time and a key's effect is on screen at once.
#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "host/sleep_precision.h"
#include "pc/backend.h"
#include "pc/clock.h"
#include "pc/frame_pacer.h"
#include "pc/keyboard.h"
#include "pc/replay.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "sys/sdl/console/console_out.h"
#include "sys/sdl/input/controllers.h"
#include "sys/sdl/input/window_events.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/pause.h"
#include "sys/sdl/real_time.h"
#include "sys/sdl/replay/recorded_games.h"
#include "sys/sdl/sound/audio_out.h"
#include "sys/sdl/video/gpu_probe.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

namespace {
const uint64_t calendarAtStart = static_cast<uint64_t>(std::time(nullptr));

constexpr uint64_t ms = 1'000'000;
// A rest of at least this long waits on the window's events, so a key ends
// it at once; the window system's wait counts whole milliseconds and may end
// a little late, so it is asked to end this much before the rest does...
constexpr uint64_t eventWaitAtLeastNs = 2 * ms;
constexpr uint64_t eventWaitMarginNs = ms / 2;
// ...and the rest sleeps to its end. A precise sleep spins its last stretch,
// as long as a sleep of this system may end late (sleeps are asked to end as
// close to their time as the system can, see main).
// A resting game looks at its controllers this often.
constexpr uint64_t controllerLookNs = 4 * ms;
// A key read that finds no key, with no window, looks at the terminal this long.
constexpr uint64_t terminalLookNs = 32 * ms;

// The pacer's view of this machine: the real clock, the window's events
// and picture, and the sleeps.
struct WindowMachine final : pacing::Machine {
    pacing::DrawWatch drawWatch;

    // The game's clock: it stands still while the window is minimised.
    uint64_t now() override { return gameNs(); }
    void takeEvents() override {
        pumpEvents();
        leaveIfAsked();
        holdWhilePaused();  // a pause begins only here, between the game's looks
    }
    std::size_t keysWaiting() override { return keystrokesWaiting() + (keyboard.extendedPending ? 1 : 0); }
    // The keys count real time; the pacer, the game's clock.
    uint64_t keysDueNs() override {
        const uint64_t due = sdlbackend::keysDueNs();
        const uint64_t behind = realNs() - gameNs();
        if (due == pacing::never) return due;
        return due > behind ? due - behind : 0;
    }
    uint64_t pictureDueNs() override { return textCursorDueNs(); }
    void sleep(uint64_t target, bool precise) override {
        for (uint64_t now = gameNs(); now < target; now = gameNs()) {
            if (quitSignal != 0) leaveIfAsked();
            const uint64_t left = target - now;
            const uint64_t spinNs = host::sleepLatenessNs();
            if (precise && left <= spinNs) {
                while (gameNs() < target) sched_yield();
                return;
            }
            sleepNs(precise ? left - spinNs : left);
        }
    }
    void rest(uint64_t target) override {
        const uint64_t now = gameNs();
        if (now >= target || quitSignal != 0) return;
        const uint64_t left = target - now;
        // With a controller connected the window system's wait would look
        // at it every millisecond; a rest of a few milliseconds at a time
        // does the same job at a quarter of the wake-ups (the poll after it
        // takes the buttons).
        if (controllersOpen() > 0) {
            sleep(std::min(target, now + controllerLookNs), false);
            return;
        }
        // The window's events end the rest; the window system's wait counts
        // whole milliseconds, so the last stretch is slept.
        if (windowOpen() && left >= eventWaitAtLeastNs) {
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>((left - eventWaitMarginNs) / ms)) != 0) return;
        }
        sleep(target, false);
    }
    bool frameChanged() override { return windowOpen() && frameDiffers(); }
    void present() override { drawFrame(); }  // frameChanged said yes just now
    bool drawnSinceLastLook() override { return drawWatch.changedSinceLastLook(); }
};

WindowMachine machine;
pacing::FramePacer pacer(machine);

// Watching a replay: how often the window looks at its events and picture
// while the replay reads without waiting, and the longest rest at a time.
constexpr uint64_t watchLookNs = ms;
constexpr uint64_t watchRestNs = 50 * ms;
struct Watched {
    uint64_t lookedAtNs = 0;
};
Watched watched;

}  // namespace

}  // namespace sdlbackend

namespace backend {

using namespace sdlbackend;

uint64_t clockNs() { return gameNs(); }

void pollStep() { pacer.poll(); }

void waitUntil(uint64_t ns) { pacer.waitUntil(ns); }

void awaitKeystroke() {
    while (keystrokesWaiting() == 0) {
        holdWhilePaused();
        leaveIfAsked();
        if (windowOpen()) {
            pacer.awaitKeystroke();
        } else if (terminalKeysAvailable()) {
            readTerminalKeys(terminalLookNs);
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
    openWindow();
    repaintNeeded();
    pacer.showIfAllowed();  // a new picture is shown at once
}

void presentFrame() { pacer.retrace(); }

void speakerChanged() {
    if (speaker.log.empty()) return;
    SpeakerEvent change = speaker.log.back();
    // A replay's tones are timed by its own clock, which the window keeps
    // to its own at the replay's speed: they sound now, or not at all when
    // the replay goes faster or a retrace at a time.
    if (replayPlaying()) {
        change.timeNs = gameNs();
        if (!watchingAloud()) change.on = false;
    }
    queueSpeakerChange(change);
}

void consoleWrite(std::string_view text) { writeConsole(text); }

void consoleColoursChanged() { applyConsoleColours(); }

// The terminal is the player's own: it is not wiped; the log follows what
// is already there. (The PC's console cleared its text screen.)
void consoleCleared() {}

// The controllers read the kind of key wait when they next give keys; the
// pointer hides during play.
void keyWaitChanged() { updatePointer(); }

bool displayPresent() { return videoAvailable(); }

// The replayed run is shown as the game would be: frames as the retrace
// rules allow, at the replay's own pace (or the player's).
void replayTime(uint64_t ns) {
    for (;;) {
        // A replay of a busy run reads thousands of times a tick: the
        // window looks at its events and its picture every so often.
        const uint64_t now = realNs();
        const bool look = now - watched.lookedAtNs >= watchLookNs;
        if (look) {
            watched.lookedAtNs = now;
            machine.takeEvents();
            pacer.showIfAllowed();
        }
        const uint64_t wait = watchingWaitFor(ns);
        if (wait == 0) return;
        machine.rest(gameNs() + std::min(wait, watchRestNs));
        watched.lookedAtNs = 0;
    }
}

void terminate(int status) {
    finishRecordedGames(status);
    endGpuProbe();
    closeAudio();
    finishConsole(status);
    closeWindow();
    rememberWindow();
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace backend
