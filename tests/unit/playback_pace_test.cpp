// The pace of a replay shown on real time: at its own speed and faster, held
// while paused, let on a retrace at a time, and never racing to catch up.
#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/playback_pace.h"

namespace {

constexpr uint64_t ms = 1'000'000;

TEST(PlaybackPace, KeepsTheReplayedClockToTheWindowsAtTheChosenSpeed) {
    PlaybackPace p;
    EXPECT_EQ(p.waitFor(5 * ms, 1000 * ms), 0u);         // the first moment is shown at once
    EXPECT_EQ(p.waitFor(105 * ms, 1000 * ms), 100 * ms);  // then at its own pace
    EXPECT_EQ(p.waitFor(105 * ms, 1100 * ms), 0u);
    EXPECT_EQ(p.waitFor(50 * ms, 1100 * ms), 0u);         // a moment already shown
    p.setSpeed(4, 1100 * ms);
    EXPECT_EQ(p.waitFor(505 * ms, 1100 * ms), 100 * ms);
    p.slower(1100 * ms);
    EXPECT_EQ(p.speed(), 2u);
    p.faster(1100 * ms);
    p.faster(1100 * ms);
    p.faster(1100 * ms);  // 8x is the fastest
    EXPECT_EQ(p.speed(), 8u);
    p.setSpeed(3, 1100 * ms);  // not one of the speeds
    EXPECT_EQ(p.speed(), 8u);
    EXPECT_FALSE(p.asPlayed());
}

// Machines watch faster than players: a machine's speed keeps time as the
// players' do, unlimited never waits; the players' keys step back from
// either into their own speeds, and a pause holds either.
TEST(PlaybackPace, MachinesWatchFasterOrWithoutWaiting) {
    PlaybackPace p;
    p.setSpeed(64, 0);
    EXPECT_EQ(p.speed(), 64u);
    p.waitFor(0, 0);
    EXPECT_EQ(p.waitFor(6400 * ms, 0), 100 * ms);
    p.faster(100 * ms);  // the keys go no faster than the players' fastest...
    EXPECT_EQ(p.speed(), 64u);
    p.slower(100 * ms);  // ...and slower goes to it
    EXPECT_EQ(p.speed(), 8u);

    PlaybackPace flat;
    flat.setSpeed(PlaybackPace::unlimited, 0);
    flat.waitFor(0, 0);
    for (uint64_t minute = 1; minute <= 10; ++minute) EXPECT_EQ(flat.waitFor(minute * 60'000 * ms, 0), 0u);
    EXPECT_FALSE(flat.asPlayed());
    flat.togglePause(0);
    EXPECT_EQ(flat.waitFor(601'000 * ms, 0), PlaybackPace::never);
    flat.togglePause(0);
    EXPECT_EQ(flat.waitFor(601'000 * ms, 0), 0u);
    flat.slower(0);
    EXPECT_EQ(flat.speed(), 8u);
    EXPECT_EQ(flat.waitFor(601'800 * ms, 0), 100 * ms);
}

TEST(PlaybackPace, APauseHoldsTheRunAndAStepLetsItOnOneRetrace) {
    PlaybackPace p;
    p.waitFor(frameStartNs(10), 0);
    p.togglePause(0);
    EXPECT_TRUE(p.paused());
    EXPECT_EQ(p.waitFor(frameStartNs(10) + 1, 5000 * ms), PlaybackPace::never);
    p.step(5000 * ms);
    EXPECT_EQ(p.waitFor(frameStartNs(11), 5000 * ms), 0u);
    EXPECT_EQ(p.waitFor(frameStartNs(11) + 1, 5000 * ms), PlaybackPace::never);
    p.step(5000 * ms);
    p.step(5000 * ms);  // two steps before the run moved: two retraces
    EXPECT_EQ(p.waitFor(frameStartNs(13), 5000 * ms), 0u);
    EXPECT_EQ(p.waitFor(frameStartNs(13) + 1, 5000 * ms), PlaybackPace::never);
    // Going on: from where it stood, at its own pace again.
    p.togglePause(6000 * ms);
    EXPECT_TRUE(p.asPlayed());
    EXPECT_EQ(p.waitFor(frameStartNs(13) + 20 * ms, 6000 * ms), 20 * ms);
}

TEST(PlaybackPace, AReplayThatFellBehindGoesOnFromWhereItStands) {
    PlaybackPace p;
    p.waitFor(0, 0);
    // The machine was busy for a second: the run is shown on from there,
    // not hurried through the second it missed.
    EXPECT_EQ(p.waitFor(10 * ms, 1000 * ms), 0u);
    EXPECT_EQ(p.waitFor(30 * ms, 1000 * ms), 20 * ms);
    // A little behind, it catches up.
    EXPECT_EQ(p.waitFor(40 * ms, 1050 * ms), 0u);
    EXPECT_EQ(p.waitFor(60 * ms, 1050 * ms), 0u);
}

}  // namespace
