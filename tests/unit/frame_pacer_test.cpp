// The real-time backends' polls and waits on a virtual clock: the game's
// own loops (a waiting screen, the falling piece, a tone, a blocked key
// read) run against the pacer while keys arrive at random moments. The
// waits must reach every retrace, a frame must be shown once per period at
// most and as soon as that allows, an idling game must rest without ever
// seeing a clock reading or a key later than it would have, and short waits
// must end exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "pc/clock.h"
#include "pc/frame_pacer.h"

namespace {

struct VirtualMachine : pacing::Machine {
    uint64_t clock = 0;
    uint64_t lateness = 0;          // how late an imprecise rest ends
    std::vector<uint64_t> keyTimes; // keys to come, in time order
    std::size_t nextKey = 0;
    std::size_t waiting = 0;        // keys in the buffer
    uint64_t version = 0;           // bumped by every drawing
    uint64_t shownVersion = 0, lookedVersion = 0;
    std::vector<uint64_t> presents; // when each frame was shown
    uint64_t rests = 0;
    bool lastRestPrecise = false;

    uint64_t now() override { return clock; }
    void takeEvents() override {
        while (nextKey < keyTimes.size() && keyTimes[nextKey] <= clock) {
            ++waiting;
            ++nextKey;
        }
    }
    std::size_t keysWaiting() override { return waiting; }
    uint64_t keysDueNs() override { return pacing::never; }
    void sleep(uint64_t ns, bool precise) override {
        lastRestPrecise = precise;
        clock = std::max(clock, precise ? ns : ns + lateness);
    }
    void rest(uint64_t ns) override {
        ++rests;
        if (nextKey < keyTimes.size() && keyTimes[nextKey] <= ns) {
            clock = std::max(clock, keyTimes[nextKey]);  // a key ends it
        } else {
            clock = std::max(clock, ns + lateness);
        }
    }
    bool frameChanged() override { return version != shownVersion; }
    void present() override {
        shownVersion = version;
        presents.push_back(clock);
    }
    bool drawnSinceLastLook() override {
        const bool drawn = version != lookedVersion;
        lookedVersion = version;
        return drawn;
    }

    void draw() {
        ++version;
        work();
    }
    void work() { clock += 1'000; }  // the game's own work between calls
    bool readKey() {
        if (waiting == 0) return false;
        --waiting;
        return true;
    }
};

// waitRetrace as the emulated card does it.
void waitRetrace(pacing::FramePacer& pacer, VirtualMachine& m) {
    pacer.waitUntil(frameStartNs(framesAt(m.now()) + 1));
    pacer.retrace();
}

std::vector<uint64_t> randomKeys(std::mt19937& rng, uint64_t from, uint64_t to, int count) {
    std::vector<uint64_t> keys;
    for (int i = 0; i < count; ++i) keys.push_back(std::uniform_int_distribution<uint64_t>(from, to)(rng));
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// The menu's loop: wait for the retrace, cycle colours, poll once. Every
// retrace period shows exactly one frame, the colours set just after its
// retrace, however late the sleeps end, and the poll never rests.
TEST(FramePacer, AWaitingScreenShowsOneFrameAtEveryRetrace) {
    for (const uint64_t lateness : {0ULL, 90'000ULL, 1'500'000ULL}) {
        VirtualMachine m;
        m.lateness = lateness;
        pacing::FramePacer pacer(m);
        waitRetrace(pacer, m);
        const uint64_t first = framesAt(m.now());
        for (int pass = 0; pass < 700; ++pass) {
            m.draw();  // the colour cycle's step
            pacer.poll();
            waitRetrace(pacer, m);
        }
        ASSERT_EQ(m.presents.size(), 700u) << "lateness " << lateness;
        for (std::size_t i = 0; i < m.presents.size(); ++i) {
            EXPECT_EQ(framesAt(m.presents[i]), first + i) << "lateness " << lateness << ", frame " << i;
            EXPECT_LE(m.presents[i] - frameStartNs(first + i), lateness + 5'000);
        }
        EXPECT_EQ(pacer.idleRests(), 0u);
    }
}

// The pause while a landing flashes: a key is dropped, then the retrace is
// waited for, 35 times, with nothing drawn in between. No retrace is missed.
TEST(FramePacer, APollBetweenRetraceWaitsNeverCostsARetrace) {
    VirtualMachine m;
    m.lateness = 90'000;
    m.keyTimes = {30'000'000, 200'000'000};
    pacing::FramePacer pacer(m);
    waitRetrace(pacer, m);
    const uint64_t first = framesAt(m.now());
    for (uint64_t i = 1; i <= 35; ++i) {
        pacer.poll();
        m.readKey();
        waitRetrace(pacer, m);
        ASSERT_EQ(framesAt(m.now()), first + i);
    }
    EXPECT_EQ(pacer.idleRests(), 0u);
}

// The falling piece's loop: draw the piece, poll the keys, poll the clock;
// a key moves the piece, and every 23 ticks gravity reads the clock again
// and moves it down. Keys come at random moments.
TEST(FramePacer, AnIdlingPollRestsUntilTheClockOrAKeyChangesAndShowsChangesAtOnce) {
    std::mt19937 rng(11);
    VirtualMachine m;
    m.lateness = 60'000;
    m.keyTimes = randomKeys(rng, 100'000'000, 9'900'000'000, 80);
    pacing::FramePacer pacer(m);

    std::vector<int64_t> ticksSeen;
    std::vector<uint64_t> keyReadAt, changedAt;
    int64_t fallTimerStart = 0;
    auto ticksPoll = [&] {
        pacer.poll();
        ticksSeen.push_back(ticksAt(m.now()));
        return ticksSeen.back();
    };
    while (m.now() < 10'000'000'000ULL) {
        m.work();  // placePiece: the same pixels as before, nothing changes
        pacer.poll();
        if (m.readKey()) {
            keyReadAt.push_back(m.now());
            m.draw();
            changedAt.push_back(m.now());
        }
        if (ticksPoll() - fallTimerStart >= 23) {
            fallTimerStart = ticksPoll();
            EXPECT_EQ(fallTimerStart, ticksSeen[ticksSeen.size() - 2]) << "the second read came a tick late";
            m.draw();  // erase and move down; drawn again on the next pass
            changedAt.push_back(m.now());
        }
    }

    // No tick of the clock went by unseen, and each was seen as it came.
    for (std::size_t i = 1; i < ticksSeen.size(); ++i) ASSERT_LE(ticksSeen[i] - ticksSeen[i - 1], 1);
    // Every key was read at the poll it arrived in.
    ASSERT_EQ(keyReadAt.size(), m.keyTimes.size());
    for (std::size_t i = 0; i < keyReadAt.size(); ++i) EXPECT_LE(keyReadAt[i] - m.keyTimes[i], 5'000u) << "key " << i;
    // Each change was on screen in its own retrace period if none had been
    // shown there yet, else at the next retrace; never two in one period.
    for (std::size_t i = 1; i < m.presents.size(); ++i) ASSERT_NE(framesAt(m.presents[i]), framesAt(m.presents[i - 1]));
    for (std::size_t i = 0; i < changedAt.size(); ++i) {
        const auto shown = std::lower_bound(m.presents.begin(), m.presents.end(), changedAt[i]);
        ASSERT_NE(shown, m.presents.end());
        if (framesAt(*shown) == framesAt(changedAt[i])) {
            EXPECT_LE(*shown - changedAt[i], 5'000u) << "change " << i;
        } else {
            EXPECT_EQ(framesAt(*shown), framesAt(changedAt[i]) + 1) << "change " << i;
            EXPECT_LE(*shown - frameStartNs(framesAt(*shown)), m.lateness + 5'000) << "change " << i;
        }
    }
    // And in between it rested: a few wake-ups per tick and key, not one
    // per poll.
    const auto ticks = static_cast<uint64_t>(ticksSeen.back());
    EXPECT_LE(m.rests, 2 * ticks + 3 * m.keyTimes.size());
    EXPECT_GE(pacer.idleRests(), ticks - m.keyTimes.size());
}

// A tone: the speaker goes on, a 1 ms wait, off. Short waits end exactly;
// a retrace wait may end as late as the sleep does.
TEST(FramePacer, ShortWaitsEndExactly) {
    VirtualMachine m;
    m.lateness = 80'000;
    pacing::FramePacer pacer(m);
    m.clock = 5'123'456;
    for (const uint64_t ms : {1ULL, 2ULL}) {
        const uint64_t end = m.now() + ms * 1'000'000;
        pacer.waitUntil(end);
        EXPECT_TRUE(m.lastRestPrecise);
        EXPECT_EQ(m.now(), end);
    }
    waitRetrace(pacer, m);
    EXPECT_FALSE(m.lastRestPrecise);
}

// A key read that finds nothing rests until a key comes, and a frame drawn
// before it is still shown at the next retrace.
TEST(FramePacer, ABlockedKeyReadRestsUntilAKeyAndStillShowsTheFrame) {
    VirtualMachine m;
    pacing::FramePacer pacer(m);
    pacer.poll();  // something shown in this period already
    m.draw();
    pacer.poll();
    m.draw();
    m.keyTimes = {2'000'000'000};
    while (m.keysWaiting() == 0) pacer.awaitKeystroke();
    EXPECT_EQ(m.now(), 2'000'000'000u);
    ASSERT_EQ(m.presents.size(), 2u);
    EXPECT_LE(m.presents[1] - frameStartNs(1), 5'000u);
    EXPECT_LE(m.rests, 25u);  // a look at least every tenth of a second, no more
}

// A picture that changes by itself (the text screen's blinking cursor) is
// shown when it changes, though the game only waits for a key.
constexpr uint64_t blinkNs = 228'000'000;

TEST(FramePacer, APictureThatChangesByItselfIsShownOnTime) {
    struct Blinking : VirtualMachine {
        uint64_t shownBlink = 0;
        uint64_t pictureDueNs() override { return (clock / blinkNs + 1) * blinkNs; }
        bool frameChanged() override { return clock / blinkNs != shownBlink; }
        void present() override {
            shownBlink = clock / blinkNs;
            presents.push_back(clock);
        }
    } m;
    pacing::FramePacer pacer(m);
    m.keyTimes = {2'000'000'000};
    while (m.keysWaiting() == 0) pacer.awaitKeystroke();
    ASSERT_EQ(m.presents.size(), 8u);
    for (std::size_t i = 0; i < m.presents.size(); ++i) {
        EXPECT_EQ(m.presents[i], (i + 1) * blinkNs) << i;
    }
}
