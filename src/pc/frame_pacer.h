// How a backend on real time spends the game's polls and waits, and when it
// shows a frame. The game polls and busy-waits as it was designed to; here
// each poll and wait costs only what it must:
//
// - A poll of a game that is idling (its last polls found the same clock
//   tick and keys as this one, it drew nothing since the last poll, and it
//   has not waited since) rests until something it reads can change: the
//   next tick of the clock, a key (an event ends the rest at once), a held
//   key's repeat. The game cannot tell the rest from a slow poll.
// - A poll right after a wait never rests: a waiting screen polls once and
//   then waits for the next retrace, which it must not miss.
// - A wait sleeps to its end; a short one (the speaker's millisecond tones)
//   ends exactly there, so every tone keeps its length. Events that come
//   meanwhile are taken at the next poll, where the game looks for them.
// - A changed frame is shown at the first poll or retrace of a retrace
//   period in which nothing has been shown yet, so a change made between
//   retraces is on screen at once; at most one frame is shown per period,
//   and a frame still waiting is shown at the next retrace.
//
// Pure logic over a small machine interface, so tests drive it on a
// virtual clock.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "pc/clock.h"
#include "pc/video.h"

namespace pacing {

constexpr uint64_t never = std::numeric_limits<uint64_t>::max();

// What the pacer needs from the backend.
class Machine {
public:
    virtual ~Machine() = default;
    virtual uint64_t now() = 0;
    // Takes the events that have come in (keys into the keyboard buffer;
    // a request to quit ends the game from here).
    virtual void takeEvents() = 0;
    // Keystrokes waiting to be read (keyReady's answer).
    virtual std::size_t keysWaiting() = 0;
    // When the keys can next change without an event (a held key's repeat),
    // or never.
    virtual uint64_t keysDueNs() = 0;
    // When the picture changes by itself (a blinking cursor), or never.
    virtual uint64_t pictureDueNs() { return never; }
    // Sleeps until ns (a signal may end it early); a precise sleep ends at
    // ns exactly, not a little after. Events wait for the next poll.
    virtual void sleep(uint64_t ns, bool precise) = 0;
    // Rests until ns at the latest; an event (a key) ends it early.
    virtual void rest(uint64_t ns) = 0;
    // The frame as it stands differs from what the screen shows.
    virtual bool frameChanged() = 0;
    virtual void present() = 0;
    // The game drew something (pixels or colours) since the last look.
    virtual bool drawnSinceLastLook() = 0;
};

struct Timing {
    uint64_t preciseBelowNs = 3'000'000;  // waits this short end exactly
    uint64_t longestRestNs = 100'000'000; // one rest at the most (signals are seen between)
};

class FramePacer {
public:
    explicit FramePacer(Machine& machine, Timing timing = {}) : m_(machine), t_(timing) {}

    // One poll of the keyboard or a clock.
    void poll() {
        m_.takeEvents();
        showIfAllowed();
        // Right after a wait the poll cannot rest anyway: no need to look.
        const bool drawn = afterWait_ || m_.drawnSinceLastLook();
        Reading seen = read();
        const bool idle = !afterWait_ && !drawn && seen == last_ && last_ == beforeLast_;
        afterWait_ = false;
        if (idle) seen = restUntilChanged(seen);
        beforeLast_ = last_;
        last_ = seen;
    }

    // Lets time run until ns (a retrace, the end of a millisecond wait).
    void waitUntil(uint64_t ns) {
        const uint64_t start = m_.now();
        const bool precise = ns > start && ns - start <= t_.preciseBelowNs;
        for (uint64_t now = start; now < ns; now = m_.now()) m_.sleep(std::min(ns, now + t_.longestRestNs), precise);
        afterWait_ = true;
    }

    // A retrace began: the frame as it stands is the one to show (true
    // when it was shown, false when nothing had changed).
    bool retrace() { return showIfAllowed(); }

    // A key read found the buffer empty: rests until a key may have come.
    void awaitKeystroke() {
        m_.takeEvents();
        if (m_.keysWaiting() != 0) return;
        showIfAllowed();
        m_.rest(wakeFor(m_.now(), false));
        m_.takeEvents();
        afterWait_ = true;
    }

    // Shows a changed frame unless one was shown in this retrace period;
    // true when it did.
    bool showIfAllowed() {
        const uint64_t period = framesAt(m_.now());
        if (period == shownPeriod_ || !m_.frameChanged()) return false;
        m_.present();
        shownPeriod_ = period;
        return true;
    }

    // How many times the pacer has rested in an idle poll (for tests).
    uint64_t idleRests() const { return idleRests_; }

private:
    struct Reading {
        int64_t tick = -1;
        std::size_t keys = 0;
        bool operator==(const Reading&) const = default;
    };

    Reading read() { return {ticksAt(m_.now()), m_.keysWaiting()}; }

    // The next moment anything can happen that the game or the screen
    // waits for: a key's repeat, the retrace that may show a frame still
    // waiting, and for a polling game the next tick of the clock.
    uint64_t wakeFor(uint64_t now, bool tick) {
        uint64_t wake = std::min({m_.keysDueNs(), m_.pictureDueNs(), now + t_.longestRestNs});
        if (tick) wake = std::min(wake, tickStartNs(ticksAt(now) + 1));
        if (m_.frameChanged()) wake = std::min(wake, frameStartNs(framesAt(now) + 1));
        return wake;
    }

    Reading restUntilChanged(Reading seen) {
        ++idleRests_;
        for (;;) {
            m_.rest(wakeFor(m_.now(), true));
            m_.takeEvents();
            showIfAllowed();
            const Reading now = read();
            if (!(now == seen)) return now;
        }
    }

    Machine& m_;
    Timing t_;
    bool afterWait_ = true;
    Reading last_, beforeLast_;
    uint64_t shownPeriod_ = never;
    uint64_t idleRests_ = 0;
};

// The backends' way to tell whether the game drew since the last look: a
// copy of the visible frame and the colour registers.
struct DrawWatch {
    std::array<uint8_t, screenBytes> pixels{};
    Palette colours{};

    bool changedSinceLastLook() {
        if (colours != video.colourRegisters) {  // changed: no need to compare the pixels
            colours = video.colourRegisters;
            std::memcpy(pixels.data(), video.frameBuffer.data(), screenBytes);
            return true;
        }
        if (std::memcmp(pixels.data(), video.frameBuffer.data(), screenBytes) == 0) return false;
        std::memcpy(pixels.data(), video.frameBuffer.data(), screenBytes);
        return true;
    }
};

}  // namespace pacing
