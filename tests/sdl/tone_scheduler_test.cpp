// The live speaker's timing: the game's tones go through the tone scheduler
// into the synthesiser while a simulated sound card asks for buffers of
// various sizes, late by a varying amount, in bursts, and with its own clock
// running fast or slow. Every tone must come out exactly as long as the game
// held it, and the sound follow the game closely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "pc/audio_synth.h"
#include "sys/sdl/sound/tone_scheduler.h"

namespace {

struct Clocks {
    const char* name;
    double drift;       // the card's sample rate is 48 kHz times (1 + drift)
    double jitterMs;    // each callback is late by up to this much
    int burst;          // buffers asked for at once
    double queueLagMs;  // a change may be queued this long after its time
};

struct Tone {
    uint64_t onNs, offNs;
    double on = 0, off = 0;   // the positions the synthesiser was given
    bool pushed = false;      // a position fell inside what was already drawn
};

struct Playback {
    std::vector<Tone> tones;
    std::vector<int16_t> out;
    double worstLatencyMs = 0;  // from a change to its sound at the card
};

// Tones of 1 and 2 ms, alone or a few in quick succession, over 1.5 s.
std::vector<Tone> gameTones(std::mt19937& rng) {
    std::vector<Tone> tones;
    uint64_t t = 80'000'000;
    while (t < 1'450'000'000) {
        const int run = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int i = 0; i < run; ++i) {
            t += std::uniform_int_distribution<uint64_t>(0, 999'999)(rng);  // off any sample boundary
            const uint64_t length = (rng() % 2 == 0) ? 1'000'000 : 2'000'000;
            tones.push_back({t, t + length});
            t += length + 3'000'000;
        }
        t += std::uniform_int_distribution<uint64_t>(5'000'000, 60'000'000)(rng);
    }
    return tones;
}

Playback play(uint32_t buffer, const Clocks& c, uint32_t seed) {
    std::mt19937 rng(seed);
    Playback r;
    r.tones = gameTones(rng);
    const double rate = audioSampleRate * (1 + c.drift);  // samples per real second
    const double startNs = 30e6;
    const double queued = (c.burst + 1.0) * buffer;  // samples waiting at the card
    // Callback i draws samples [i * buffer, (i + 1) * buffer); the card asks
    // for it when it has room, and the audio thread answers late by a little.
    std::vector<uint64_t> callbacks;
    double previous = 0;
    for (uint64_t i = 0; static_cast<double>(i * buffer) < 1.8 * rate; ++i) {
        const uint64_t group = i / static_cast<uint64_t>(c.burst) * static_cast<uint64_t>(c.burst);
        double at = startNs + static_cast<double>(group * buffer) / rate * 1e9;
        at += std::uniform_real_distribution<double>(0, c.jitterMs * 1e6)(rng);
        at = std::max(at, previous + 20'000);  // one callback after the other
        callbacks.push_back(static_cast<uint64_t>(at));
        previous = at;
    }
    struct Change {
        uint64_t queuedNs;
        std::size_t tone;
        bool on;
    };
    std::vector<Change> changes;
    for (std::size_t i = 0; i < r.tones.size(); ++i) {
        for (const bool on : {true, false}) {
            const uint64_t ns = on ? r.tones[i].onNs : r.tones[i].offNs;
            const auto lag = static_cast<uint64_t>(std::uniform_real_distribution<double>(0, c.queueLagMs * 1e6)(rng));
            changes.push_back({ns + lag, i, on});
        }
    }

    AudioSynth synth;
    ToneScheduler scheduler(buffer);
    r.out.resize(callbacks.size() * buffer);
    std::size_t next = 0;
    for (const uint64_t callbackNs : callbacks) {
        for (; next < changes.size() && changes[next].queuedNs < callbackNs; ++next) {
            const Change& ch = changes[next];
            Tone& tone = r.tones[ch.tone];
            const uint64_t ns = ch.on ? tone.onNs : tone.offNs;
            const double at = scheduler.place(ns, ch.on);
            synthQueue(synth, at, ch.on, ch.on ? 1193181 / 9000 : 0);
            const double given = synth.queued.back().at;
            tone.pushed |= given != at;
            (ch.on ? tone.on : tone.off) = given;
            // The card plays the sample drawn `queued` samples before the
            // latest one it has been given.
            const double playing = (static_cast<double>(ns) - startNs) / 1e9 * rate - queued;
            r.worstLatencyMs = std::max(r.worstLatencyMs, (given - playing) / rate * 1000);
        }
        scheduler.callback(callbackNs, synth.cursor, buffer);
        synthRender(synth, r.out.data() + synth.cursor, buffer);
    }
    EXPECT_EQ(next, changes.size());
    return r;
}

// The first and last sample where the sound moves sharply, from..to.
std::pair<long, long> edges(const std::vector<int16_t>& s, long from, long to) {
    int peak = 0;
    for (long i = from + 1; i < to; ++i) peak = std::max(peak, std::abs(s[i] - s[i - 1]));
    long first = -1, last = -1;
    for (long i = from + 1; i < to; ++i) {
        if (std::abs(s[i] - s[i - 1]) > 0.3 * peak) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {first, last};
}

TEST(ToneScheduler, EveryToneLastsAsLongAsTheGameHeldItWhateverTheCardDoes) {
    const Clocks clocks[] = {
        {"steady", 0, 0, 1, 0},
        {"jittery, 100 ppm fast", 1e-4, 1.0, 1, 0.1},
        {"jittery, 100 ppm slow", -1e-4, 1.0, 1, 0.1},
        {"sleeps a whole ms short each buffer", 0.067, 0.3, 1, 0.05},
        {"5% slow, very late callbacks", -0.05, 3.0, 1, 0.2},
        {"buffers four at a time", 2e-4, 1.0, 4, 0.1},
    };
    for (const uint32_t buffer : {64u, 256u, 441u, 1024u, 2048u}) {
        for (const Clocks& c : clocks) {
            SCOPED_TRACE(testing::Message() << buffer << "-sample buffers, " << c.name);
            const Playback r = play(buffer, c, buffer * 7 + static_cast<uint32_t>(c.burst));
            ASSERT_GT(r.tones.size(), 40u);
            for (const Tone& t : r.tones) {
                const double held = sampleAtNs(t.offNs) - sampleAtNs(t.onNs);  // 48 or 96
                ASSERT_FALSE(t.pushed) << "tone at " << t.onNs << " ns";
                ASSERT_NEAR(t.off - t.on, held, 1e-6) << "tone at " << t.onNs << " ns";
                // And as the sound shows it.
                ASSERT_LT(std::lround(t.off) + 40, static_cast<long>(r.out.size()));
                const auto [first, last] = edges(r.out, std::lround(t.on) - 24, std::lround(t.off) + 40);
                ASSERT_NEAR(last - first, std::round(held), 1.0) << "tone at " << t.onNs << " ns";
                ASSERT_NEAR(first, t.on, 1.0);
            }
            std::printf("%4u-sample buffers, %-36s worst latency %5.1f ms\n", buffer, c.name, r.worstLatencyMs);
            // The game's own buffer size on an ordinary card.
            if (buffer <= 256 && c.burst == 1 && c.jitterMs <= 1.0) {
                EXPECT_LT(r.worstLatencyMs, 30.0);
            }
        }
    }
}

TEST(ToneScheduler, TonesCloseTogetherKeepTheirSpacingAndNothingGoesBackInTime) {
    // A steady card: the offset found for the first tone serves them all,
    // so every position is the game's time plus the same number of samples.
    auto callbackNs = [](uint64_t cursor) { return 10'000'000 + cursor * 1'000'000'000 / audioSampleRate; };
    ToneScheduler s(256);
    uint64_t cursor = 0;
    double offset = 0, last = -1;
    uint64_t t = 50'000'000;
    for (int i = 0; i < 200; ++i) {
        for (; callbackNs(cursor) <= t; cursor += 256) s.callback(callbackNs(cursor), cursor, 256);
        const bool on = i % 2 == 0;
        const double at = s.place(t, on);
        if (i == 0) offset = at - sampleAtNs(t);
        EXPECT_NEAR(at - sampleAtNs(t), offset, 1e-6) << i;
        EXPECT_GE(at, static_cast<double>(cursor) + synthLookahead + ToneScheduler::margin - ToneScheduler::tolerance) << i;
        EXPECT_GE(at, last) << i;
        last = at;
        t += on ? 1'000'000 : 1'500'000 + (i % 7) * 333'333;
    }
    // A card that stalls for 50 ms: once the stall is the latest the
    // callbacks show, the next tone start moves the offset down, by no more
    // than half the silence before it.
    ToneScheduler late(256);
    late.callback(10'000'000, 0, 256);
    const double on = late.place(12'000'000, true);
    const double off = late.place(13'000'000, false);
    EXPECT_NEAR(off - on, 48, 1e-6);
    late.callback(60'000'000, 256, 256);
    late.callback(65'333'333, 512, 256);
    const double next = late.place(65'400'000, true);
    const double silence = sampleAtNs(65'400'000) - sampleAtNs(13'000'000);
    EXPECT_LT(next - sampleAtNs(65'400'000), on - sampleAtNs(12'000'000) - 1000);
    EXPECT_GE(next - off, silence / 2 - 1e-6);
    EXPECT_GE(next, 768.0 + synthLookahead + ToneScheduler::margin);
    // And one that comes back early right after a tone: the next tone,
    // 0.1 ms after the last one ended, still starts after it.
    ToneScheduler early(256);
    early.callback(10'000'000, 0, 256);
    const double a = early.place(20'000'000, true);
    const double b = early.place(21'000'000, false);
    early.callback(21'050'000, 4096, 256);  // a burst of buffers drew far ahead
    const double c = early.place(21'100'000, true);
    EXPECT_NEAR(b - a, 48, 1e-6);
    EXPECT_GE(c, b);
    EXPECT_GE(c, 4096.0 + 256 + synthLookahead + ToneScheduler::margin);
    EXPECT_NEAR(early.place(22'100'000, false) - c, 48, 1e-6);
}

}  // namespace
