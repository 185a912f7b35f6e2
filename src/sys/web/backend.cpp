// The browser backend: real time from the page's own game clock, the
// canvas and the text screen, the page's key events through the PC's key
// composer, WebAudio and lasting storage. The game's loops
// block; under ASYNCIFY every wait and every rest hands the browser its
// turn. Polls and waits go through the frame pacer (pc/frame_pacer.h):
// a poll of a game that only idles sleeps until the clock ticks or a key
// comes, so the tab never freezes and play costs little processor time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "frontend/pad_input.h"
#include "pc/backend.h"
#include "pc/clock.h"
#include "pc/code_page_437.h"
#include "pc/console.h"
#include "pc/frame_pacer.h"
#include "pc/key_composer.h"
#include "pc/key_table.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/playback_pace.h"
#include "pc/quit_request.h"
#include "pc/replay.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "sys/web/page_calls.h"
#include "sys/web/page_start.h"
#include "sys/web/watching.h"

namespace {

// A wait this short (the speaker's millisecond tones) is spun, for its
// precision, but never longer than this in one go; longer waits and rests
// sleep to their end and may end a few milliseconds late.
constexpr uint64_t spinBelowNs = 2'000'000;
constexpr double longestSpinMs = 10.0;
// While the tab is hidden the game clock stands still and nothing can come
// due: every rest sleeps this long at a time.
constexpr int stoppedRestMs = 100;
// The page has its turn at least this often, whatever the game does.
constexpr double longestTurnMs = 50.0;

struct WebState {
    double lastRestMs = 0;         // real time the browser last had its turn
    uint64_t toldPeriod = pacing::never;  // the retrace period the page last heard of
    bool pictureShown = false;     // the canvas holds the frame below
    std::array<uint8_t, screenBytes> shownPixels{};
    Palette shownColours{};
    std::array<uint32_t, 256> colours{};  // the colour registers as RGBA bytes
    KeyComposer keys;
    uint64_t toldTextChanges = std::numeric_limits<uint64_t>::max();
    std::array<uint32_t, textColumns * textRows> textCodePoints{};
    std::array<uint8_t, textColumns * textRows> textAttributes{};
    // Watching a replay.
    PlaybackPace pace;
    uint64_t watchLookedAtNs = 0;
    bool toldPace = false;  // the page has heard of the pace below
    unsigned toldSpeed = 0;
    bool toldPaused = false;
};
WebState web;

// Watching a replay, how often the page's keys and picture are looked at
// while the replay reads without waiting, and the longest rest at a time.
constexpr uint64_t watchLookNs = 1'000'000;
constexpr uint64_t watchRestNs = 50'000'000;
constexpr int stopWatching = 100;

uint64_t realNs() { return static_cast<uint64_t>(pd_real_ms() * 1'000'000.0); }

void giveTurn(int milliseconds) {
    pd_sleep(milliseconds);
    web.lastRestMs = pd_real_ms();
    // The page may have been hidden or closed meanwhile: the game keeps its
    // settings at once, at this safe point between its looks.
    if (pd_take_leaving() != 0) noteLeaving();
    answerQuitRequest();
}

// A turn for the browser once the game has gone this long without one.
void giveTurnIfDue() {
    if (pd_real_ms() - web.lastRestMs >= longestTurnMs) giveTurn(0);
}

// The keystrokes put in the buffer from slot `from` on, for the page's watcher.
void tellKeystrokesMade(uint8_t from) {
    std::array<uint8_t, 2 * keyboardCapacity> pairs{};
    int count = 0;
    for (uint8_t slot = from; slot != keyboard.tail; slot = static_cast<uint8_t>((slot + 1) % keyboard.ring.size())) {
        pairs[static_cast<std::size_t>(2 * count)] = keyboard.ring[slot].scanCode;
        pairs[static_cast<std::size_t>(2 * count + 1)] = keyboard.ring[slot].charCode;
        ++count;
    }
    if (count > 0) pd_keystrokes_made(pairs.data(), count);
}

// The page's key events through the composer (its text comes with each
// key, so no key waits for it), then the keys of its gamepads and touch bar.
void takeKeys() {
    const uint8_t before = keyboard.tail;
    std::array<char, 32> name{}, text{};
    for (int e = pd_take_key_event(name.data(), name.size(), text.data(), text.size()); e >= 0;
         e = pd_take_key_event(name.data(), name.size(), text.data(), text.size())) {
        const auto at = static_cast<uint64_t>(pd_key_event_ms() * 1'000'000.0);
        const auto mods = static_cast<uint8_t>(e >> 8);
        switch (e & 0xFF) {
            case 0:
                if (const PcKey* k = pcKeyNamed(name.data())) web.keys.keyUp(k->usage);
                break;
            case 1: pressNamedKey(web.keys, name.data(), mods, (e & 1 << 16) != 0 ? text.data() : nullptr, at); break;
            case 2: web.keys.typed(text.data()); break;
            case 3: web.keys.focusLost(); break;
            default: break;
        }
    }
    web.keys.tick(realNs());
    if (keyboard.tail != before) tellKeystrokesMade(before);
    feedPadButtons(static_cast<uint16_t>(pd_pad_buttons()), 0, backend::clockNs());
}

// A retrace for the page, with the rows first to first + count of the
// picture that changed, and the colours when they changed (else null).
void tellPage(int first, int count, const uint32_t* colours) {
    const uint64_t period = framesAt(backend::clockNs());
    pd_retrace(video.frameBuffer.data(), first, count, colours, period != web.toldPeriod ? 1 : 0);
    web.toldPeriod = period;
}

// Whether the bytes at a and b differ, looked at eight at a time: the
// frame is compared at every retrace, mostly to find it the same.
bool bytesDiffer(const uint8_t* a, const uint8_t* b, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return true;
    }
    for (; i < count; ++i) {
        if (a[i] != b[i]) return true;
    }
    return false;
}

bool rowDiffers(int row) {
    const std::size_t at = static_cast<std::size_t>(row) * screenWidth;
    return bytesDiffer(video.frameBuffer.data() + at, web.shownPixels.data() + at, screenWidth);
}

bool frameDiffers() {
    return video.mode == VideoMode::graphics &&
           (!web.pictureShown || web.shownColours != video.colourRegisters ||
            bytesDiffer(web.shownPixels.data(), video.frameBuffer.data(), screenBytes));
}

// The frame as it stands now to the page: the rows that changed since the
// page last had it, and the colour registers as 8-bit colours when they
// changed. The page looks the colours up itself.
void showFrame() {
    int first = 0, last = screenHeight;
    if (web.pictureShown) {
        while (first < last && !rowDiffers(first)) ++first;
        while (last > first && !rowDiffers(last - 1)) --last;
    }
    const bool newColours = !web.pictureShown || web.shownColours != video.colourRegisters;
    if (newColours) {
        for (std::size_t i = 0; i < web.colours.size(); ++i) {
            const uint8_t* c = &video.colourRegisters[i * 3];
            web.colours[i] = 0xFF000000u | uint32_t{eightBitLevel(c[2])} << 16 | uint32_t{eightBitLevel(c[1])} << 8 |
                             eightBitLevel(c[0]);
        }
        web.shownColours = video.colourRegisters;
    }
    const std::size_t from = static_cast<std::size_t>(first) * screenWidth, to = static_cast<std::size_t>(last) * screenWidth;
    std::copy(video.frameBuffer.begin() + from, video.frameBuffer.begin() + to, web.shownPixels.begin() + from);
    web.pictureShown = true;
    tellPage(first, last - first, newColours ? web.colours.data() : nullptr);
}

// The pacer's view of the page: its game clock, its keys (a key ends a
// rest early), the canvas and the browser's timers.
struct PageMachine final : pacing::Machine {
    pacing::DrawWatch drawWatch;

    uint64_t now() override { return backend::clockNs(); }
    void takeEvents() override {
        takeKeys();
        giveTurnIfDue();
    }
    std::size_t keysWaiting() override { return keystrokesWaiting() + (keyboard.extendedPending ? 1 : 0); }
    // A held key's repeat, a held button's repeat (the page tells of every
    // change of its buttons, which ends a rest).
    uint64_t keysDueNs() override {
        const uint64_t keyDue = web.keys.nextDueNs(), real = realNs();
        const uint64_t keyDueNs = keyDue == std::numeric_limits<uint64_t>::max() ? pacing::never
                                  : now() + (keyDue > real ? keyDue - real : 0);
        return std::min(keyDueNs, padRepeatDueNs());
    }
    void sleep(uint64_t target, bool precise) override {
        if (pd_clock_stopped()) {
            giveTurn(stoppedRestMs);
            return;
        }
        const double targetMs = static_cast<double>(target) / 1'000'000.0;
        if (!precise) {
            const double left = targetMs - pd_clock_ms();
            if (left > 0) giveTurn(static_cast<int>(std::ceil(left)));
            return;
        }
        while (pd_clock_ms() < targetMs && pd_real_ms() - web.lastRestMs < longestSpinMs) {
        }
        if (pd_clock_ms() < targetMs) giveTurn(0);
    }
    // The page's sleeps end at the next key event anyway.
    void rest(uint64_t target) override { sleep(target, false); }
    bool frameChanged() override { return frameDiffers(); }
    void present() override { showFrame(); }
    bool drawnSinceLastLook() override { return drawWatch.changedSinceLastLook(); }
};

PageMachine machine;
pacing::FramePacer pacer(machine, {spinBelowNs, 100'000'000});

// The player's controls of a replay watched: keys as the window's, and the
// page's buttons. The keys never reach the replayed game.
void takeWatchControls() {
    static constexpr struct {
        const char* name;
        PaceControl control;
    } Keys[] = {
        {"Space", PaceControl::pause},      {"KeyP", PaceControl::pause},       {"ArrowRight", PaceControl::step},
        {"Period", PaceControl::step},      {"Digit1", PaceControl::speed1},    {"Digit2", PaceControl::speed2},
        {"Digit4", PaceControl::speed4},    {"Digit8", PaceControl::speed8},    {"ArrowUp", PaceControl::faster},
        {"Equal", PaceControl::faster},     {"NumpadAdd", PaceControl::faster}, {"ArrowDown", PaceControl::slower},
        {"Minus", PaceControl::slower},     {"NumpadSubtract", PaceControl::slower},
    };
    std::array<char, 32> name{}, text{};
    for (int e = pd_take_key_event(name.data(), name.size(), text.data(), text.size()); e >= 0;
         e = pd_take_key_event(name.data(), name.size(), text.data(), text.size())) {
        if ((e & 0xFF) != 1) continue;
        const std::string_view pressed = name.data();
        if (pressed == "Escape" || pressed == "KeyQ") stopPlayback();
        for (const auto& k : Keys)
            if (pressed == k.name) web.pace.control(k.control, backend::clockNs());
    }
    for (int c = pd_take_watch_control(); c >= 0; c = pd_take_watch_control()) {
        if (c == stopWatching) stopPlayback();
        if (c <= static_cast<int>(PaceControl::slower)) web.pace.control(static_cast<PaceControl>(c), backend::clockNs());
    }
    if (!web.toldPace || web.pace.speed() != web.toldSpeed || web.pace.paused() != web.toldPaused) {
        web.toldPace = true;
        web.toldSpeed = web.pace.speed();
        web.toldPaused = web.pace.paused();
        const std::string shown(playbackspeed::shown(web.toldSpeed));
        pd_watch_pace(static_cast<int>(web.toldSpeed), shown.c_str(), web.toldPaused ? 1 : 0);
    }
}

// The text screen to the page when it changed since the page last had it.
void tellTextScreen() {
    if (console.screenChanges == web.toldTextChanges) return;
    web.toldTextChanges = console.screenChanges;
    for (std::size_t i = 0; i < console.screen.cells.size(); ++i) {
        web.textCodePoints[i] = cp437::characterOf(console.screen.cells[i].code);
        web.textAttributes[i] = console.screen.cells[i].attribute;
    }
    pd_text_screen(web.textCodePoints.data(), web.textAttributes.data());
}

}  // namespace

namespace backend {

// The replayed run is shown as the game would be, at the replay's own pace
// (or the player's); the browser has its turn as it has in play.
void replayTime(uint64_t ns) {
    for (;;) {
        const uint64_t now = realNs();
        if (now - web.watchLookedAtNs >= watchLookNs) {
            web.watchLookedAtNs = now;
            takeWatchControls();
            giveTurnIfDue();
            pacer.showIfAllowed();
        }
        const uint64_t wait = web.pace.waitFor(ns, clockNs());
        if (wait == 0) return;
        machine.rest(clockNs() + std::min(wait, watchRestNs));
        web.watchLookedAtNs = 0;
    }
}

uint64_t clockNs() { return static_cast<uint64_t>(pd_clock_ms() * 1'000'000.0); }

void pollStep() { pacer.poll(); }

void waitUntil(uint64_t ns) { pacer.waitUntil(ns); }

void awaitKeystroke() {
    while (keystrokesWaiting() == 0) pacer.awaitKeystroke();
}

uint64_t calendarStartSeconds() {
    static const uint64_t atStart = static_cast<uint64_t>(std::time(nullptr));
    return atStart;
}

void videoModeChanged() {
    web.pictureShown = false;
    tellTextScreen();
    pd_video_mode(video.mode == VideoMode::graphics ? 1 : 0);
    pacer.showIfAllowed();
}

// Every retrace is told to the page, a frame that did not change as none.
void presentFrame() {
    if (!pacer.retrace()) tellPage(0, 0, nullptr);
}

void speakerChanged() {
    if (speaker.log.empty()) return;
    SpeakerEvent e = speaker.log.back();
    // A replay's tones are timed by its own clock, which the page keeps to
    // its own at the replay's speed: they sound now, or not at all when the
    // replay goes faster or a retrace at a time.
    if (replayPlaying()) {
        e.timeNs = clockNs();
        if (!web.pace.asPlayed()) e.on = false;
    }
    pd_speaker(static_cast<double>(e.timeNs) / 1'000'000.0, e.on ? 1 : 0, toneHz(e.divisor));
    speaker.log.clear();  // handed on; nothing else here reads it
}

void consoleWrite(std::string_view) { tellTextScreen(); }

void consoleColoursChanged() {}

void consoleCleared() { tellTextScreen(); }

void keyWaitChanged() { pd_key_wait(static_cast<int>(keyWait())); }

bool displayPresent() { return true; }

// The program stops where it is, for good; the page says so and keeps the
// text screen in view.
void terminate(int status) {
    if (replayPlaying()) pd_watch_ended(static_cast<int>(playbackOutcome().kind), playbackOutcome().message.c_str());
    pd_ended(status);
    for (;;) pd_sleep(-1);
}

}  // namespace backend

void startWatchingAt(unsigned speed) { web.pace.setSpeed(speed, backend::clockNs()); }

void startPage() {
    std::string names;
    for (const PcKey& k : pcKeys()) {
        if (k.name.empty()) continue;
        if (!names.empty()) names += ' ';
        names += k.name;
    }
    pd_learn_keys(names.c_str());
    std::array<uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const TextColour& c = TextColours[i];
        colours[i] = uint32_t{eightBitLevel(c[0])} << 16 | uint32_t{eightBitLevel(c[1])} << 8 | eightBitLevel(c[2]);
    }
    pd_text_colours(colours.data());
}
