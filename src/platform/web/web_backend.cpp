// The browser backend: real time from the page's own game clock, the
// canvas, the page's keys, WebAudio and lasting storage. The game's loops
// block; under ASYNCIFY every wait, and every poll that has kept the page
// busy for a while, hands the browser its turn, so the tab never freezes
// and an idle screen costs little processor time.
#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/key_wait.h"
#include "platform/keyboard.h"
#include "platform/pad_input.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "platform/web/web_leaving.h"
#include "platform/web/web_page.h"

namespace {

// A polling loop (the falling piece's runs free) keeps the page this long
// before it rests; the rest asks for 1 ms, which browsers stretch to about 4.
constexpr double busyBeforeRestMs = 1.0;
constexpr int pollRestMs = 1;
// A wait this short (the speaker's millisecond tones) is spun, for its
// precision, but never longer than this in one go; longer waits (the
// retrace) sleep to their end and may end a few milliseconds late.
constexpr double spinBelowMs = 2.0;
constexpr double longestSpinMs = 10.0;
// While the tab is hidden the game clock stands still and nothing can come
// due: every wait and poll sleeps this long at a time.
constexpr int stoppedRestMs = 100;
// A key read that finds the buffer empty looks again this often.
constexpr int idleLookMs = 10;

struct WebState {
    double lastRestMs = 0;         // real time the browser last had its turn
    uint64_t shownFrame = 0;       // retrace number of the last frame shown
    bool pictureShown = false;     // the canvas holds the frame below
    std::array<uint8_t, screenBytes> shownPixels{};
    Palette shownColours{};
    std::array<uint32_t, screenBytes> rgba{};
};
WebState web;

void rest(int milliseconds) {
    pd_sleep(milliseconds);
    web.lastRestMs = pd_real_ms();
    keepSettingsIfLeaving();
}

// The page's keys, then the keys of its gamepads and touch bar.
void takeKeys() {
    for (int key = pd_take_key(); key >= 0; key = pd_take_key()) {
        pushKeystroke({static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key & 0xFF)});
    }
    feedPadButtons(static_cast<uint16_t>(pd_pad_buttons()), 0, backend::clockNs());
}

// 6-bit DAC levels to 8 bits, 63 to 255.
uint32_t widen(uint8_t six) { return static_cast<uint32_t>((six * 255 + 31) / 63); }

// The frame as it stands now, through the colour registers; an unchanged
// frame is not painted again.
void showFrame() {
    web.shownFrame = framesAt(backend::clockNs());
    if (video.mode != VideoMode::graphics) return;
    const bool samePixels = std::equal(web.shownPixels.begin(), web.shownPixels.end(), video.frameBuffer.begin());
    if (web.pictureShown && samePixels && web.shownColours == video.colourRegisters) {
        pd_retrace(nullptr);
        return;
    }
    std::array<uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const uint8_t* c = &video.colourRegisters[i * 3];
        colours[i] = 0xFF000000u | widen(c[2] & 63) << 16 | widen(c[1] & 63) << 8 | widen(c[0] & 63);
    }
    for (std::size_t i = 0; i < screenBytes; ++i) web.rgba[i] = colours[video.frameBuffer[i]];
    std::copy_n(video.frameBuffer.begin(), screenBytes, web.shownPixels.begin());
    web.shownColours = video.colourRegisters;
    web.pictureShown = true;
    pd_retrace(reinterpret_cast<const uint8_t*>(web.rgba.data()));
}

// A loop that never waits for the retrace (the falling piece's) is still
// seen: each retrace that has passed shows the frame.
void showIfRetracePassed() {
    if (framesAt(backend::clockNs()) > web.shownFrame) showFrame();
}

}  // namespace

namespace backend {

uint64_t clockNs() { return static_cast<uint64_t>(pd_clock_ms() * 1'000'000.0); }

void pollStep() {
    if (pd_clock_stopped()) rest(stoppedRestMs);
    takeKeys();
    showIfRetracePassed();
    if (pd_real_ms() - web.lastRestMs >= busyBeforeRestMs) rest(pollRestMs);
}

void waitUntil(uint64_t ns) {
    const double target = static_cast<double>(ns) / 1'000'000.0;
    const bool spun = target - pd_clock_ms() <= spinBelowMs;
    for (;;) {
        takeKeys();
        const double left = target - pd_clock_ms();
        if (left <= 0) return;
        if (pd_clock_stopped()) {
            rest(stoppedRestMs);
            continue;
        }
        if (!spun) {
            rest(static_cast<int>(std::ceil(left)));
            continue;
        }
        while (pd_clock_ms() < target && pd_real_ms() - web.lastRestMs < longestSpinMs) {
        }
        if (pd_clock_ms() < target) rest(0);
    }
}

void awaitKeystroke() {
    for (;;) {
        takeKeys();
        if (keystrokesWaiting() != 0) return;
        showIfRetracePassed();
        rest(idleLookMs);
    }
}

uint64_t calendarStartSeconds() {
    static const uint64_t atStart = static_cast<uint64_t>(std::time(nullptr));
    return atStart;
}

void videoModeChanged() {
    web.pictureShown = false;
    pd_video_mode(video.mode == VideoMode::graphics ? 1 : 0);
}

void presentFrame() { showFrame(); }

void speakerChanged() {
    if (speaker.log.empty()) return;
    const SpeakerEvent& e = speaker.log.back();
    pd_speaker(static_cast<double>(e.timeNs) / 1'000'000.0, e.on ? 1 : 0, e.divisor);
    speaker.log.clear();  // handed on; nothing else here reads it
}

void consoleWrite(std::string_view text) {
    // In the graphics mode the console's text is drawn into the frame itself.
    if (video.mode != VideoMode::text) return;
    pd_console_write(text.data(), static_cast<int>(text.size()), console.foreground, console.background);
}

void consoleColoursChanged() {}

void consoleCleared() { pd_console_clear(console.background); }

void keyWaitChanged() { pd_key_wait(static_cast<int>(keyWait())); }

bool displayPresent() { return true; }

// The program stops where it is, for good; the page says so and keeps the
// text screen in view.
void terminate(int status) {
    pd_ended(status);
    for (;;) pd_sleep(-1);
}

}  // namespace backend
