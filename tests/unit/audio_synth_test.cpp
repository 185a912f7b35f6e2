// The speaker synthesiser: the four effects as a WAV shows them (start,
// length, pitch), the high tones free of alias products, and exact timing
// whatever the size of the blocks the sound is rendered in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "pc/audio_synth.h"
#include "pc/clock.h"
#include "pc/speaker.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Wav {
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<double> samples;
};

uint32_t le(const std::string& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

Wav readWav(const std::string& path) {
    const std::string b = readFile(path);
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0) {
        ADD_FAILURE() << "not a plain WAV file: " << path;
        return w;
    }
    w.channels = static_cast<uint16_t>(le(b, 22, 2));
    w.rate = le(b, 24, 4);
    w.bits = static_cast<uint16_t>(le(b, 34, 2));
    const uint32_t bytes = le(b, 40, 4);
    EXPECT_EQ(bytes + 44, b.size());
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
        w.samples.push_back(static_cast<int16_t>(le(b, i, 2)));
    }
    return w;
}

// The first and last sample where the sound moves sharply: the tone's edges.
struct Span {
    long first = -1, last = -1;
};
Span toneSpan(const std::vector<double>& s) {
    double peak = 0;
    for (std::size_t i = 1; i < s.size(); ++i) peak = std::max(peak, std::abs(s[i] - s[i - 1]));
    Span span;
    if (peak == 0) return span;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (std::abs(s[i] - s[i - 1]) > 0.3 * peak) {
            if (span.first < 0) span.first = static_cast<long>(i);
            span.last = static_cast<long>(i);
        }
    }
    return span;
}

// Magnitude of the spectrum of s at hz, optionally Blackman-Harris windowed.
double magnitudeAt(const std::vector<double>& s, double hz, bool window) {
    double re = 0, im = 0;
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        double w = 1.0;
        if (window) {
            const double x = 2 * pi * static_cast<double>(i) / (n - 1);
            w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        }
        const double a = 2 * pi * hz * static_cast<double>(i) / audioSampleRate;
        re += w * s[i] * std::cos(a);
        im -= w * s[i] * std::sin(a);
    }
    return std::hypot(re, im);
}

double peakFrequency(const std::vector<double>& s, double from, double to, double step, bool window) {
    double best = from, bestMag = -1;
    for (double hz = from; hz <= to; hz += step) {
        const double m = magnitudeAt(s, hz, window);
        if (m > bestMag) {
            bestMag = m;
            best = hz;
        }
    }
    return best;
}

std::vector<double> renderTone(uint16_t divisor, std::size_t samples) {
    AudioSynth synth;
    synthQueue(synth, 0, true, divisor);
    std::vector<int16_t> out(samples);
    synthRender(synth, out.data(), out.size());
    return {out.begin(), out.end()};
}

using AudioEffectTest = ProgramTest;

TEST_F(AudioEffectTest, EachEffectSoundsAtItsTimeForItsLengthAndPitch) {
    struct Case {
        uint16_t effect;
        double hertz;  // as the timer makes it: pitHz / (1193181 / requested)
        long samples;  // 1 or 2 ms at 48 kHz
    };
    const Case cases[] = {
        {effectLines, 1193182.0 / (1193181 / 30), 96},
        {effectLand, 1193182.0 / (1193181 / 1000), 48},
        {effectShift, 1193182.0 / (1193181 / 9000), 48},
        {effectRotate, 1193182.0 / (1193181 / 10000), 48},
    };
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        speaker.log.clear();
        game.soundOn = 1;
        waitMs(7);  // the tone starts off any sample boundary of the run
        const uint64_t start = nowNs();
        playEffect(c.effect);
        waitMs(20);
        const std::string path = dir + "/effect.wav";
        ASSERT_TRUE(writeSpeakerWav(path, speaker.log, nowNs()));

        const Wav w = readWav(path);
        EXPECT_EQ(w.rate, 48000u);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        const Span span = toneSpan(w.samples);
        const double expectedStart = sampleAtNs(start);
        EXPECT_NEAR(span.first, expectedStart, 1.0);
        EXPECT_NEAR(span.last - span.first, c.samples, 1.0);
        if (c.hertz > 5000) {
            // Nine or ten periods: enough for a pitch.
            const std::vector<double> tone(w.samples.begin() + span.first, w.samples.begin() + span.last);
            EXPECT_NEAR(peakFrequency(tone, 2000, 20000, 25, false), c.hertz, 300.0);
        }
    }
}

TEST(AudioSynth, HighTonesKeepTheirAliasProductsFarBelowThem) {
    for (const uint16_t divisor : {uint16_t{132}, uint16_t{119}}) {  // 9000 and 10000 Hz
        SCOPED_TRACE(divisor);
        const double hz = static_cast<double>(pitHz) / divisor;
        std::vector<double> tone = renderTone(divisor, 10000);
        tone.erase(tone.begin(), tone.begin() + 2000);  // past the start and the filters' settling
        const double fundamental = magnitudeAt(tone, hz, true);
        double worst = 0, worstHz = 0;
        for (double f = 300; f < 23900; f += 30) {
            if (std::abs(f - hz) < 500) continue;
            const double m = magnitudeAt(tone, f, true);
            if (m > worst) {
                worst = m;
                worstHz = f;
            }
        }
        // A plain square wave folds its harmonics back at about -15 dB.
        const double db = 20 * std::log10(worst / fundamental);
        EXPECT_LT(db, -50.0) << "at " << worstHz << " Hz";
        std::printf("tone %.0f Hz: strongest other component %.1f dB at %.0f Hz\n", hz, db, worstHz);
        EXPECT_GT(fundamental / tone.size(), 1000.0);  // and the tone itself is well audible
    }
}

TEST(AudioSynth, TimingDoesNotDependOnTheBlockSize) {
    auto render = [](std::size_t block) {
        AudioSynth synth;
        synthQueue(synth, 100.25, true, 1193181 / 1000);
        synthQueue(synth, 148.25, false, 1193181 / 1000);
        synthQueue(synth, 300.5, true, 1193181 / 9000);
        synthQueue(synth, 348.5, false, 1193181 / 9000);
        std::vector<int16_t> out(2000);
        for (std::size_t at = 0; at < out.size(); at += block) {
            synthRender(synth, out.data() + at, std::min(block, out.size() - at));
        }
        return out;
    };
    const std::vector<int16_t> whole = render(2000);
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{256}}) {
        EXPECT_EQ(render(block), whole) << "blocks of " << block;
    }
    // Nothing sounds before the first change, apart from the step's own
    // short lead-in.
    for (std::size_t i = 0; i < 100 - 16; ++i) ASSERT_EQ(whole[i], 0) << i;
}

TEST(AudioSynth, TheSpeakerComesBackToRestWithoutOffset) {
    // A 30 Hz tone held for half a second, then off: the output has no lasting
    // offset while it plays and returns to silence after it.
    AudioSynth synth;
    synthQueue(synth, 0, true, 1193181 / 30);
    synthQueue(synth, 24000, false, 1193181 / 30);
    std::vector<int16_t> out(48000);
    synthRender(synth, out.data(), out.size());
    double sum = 0;
    int peak = 0;
    for (std::size_t i = 0; i < 24000; ++i) {
        sum += out[i];
        peak = std::max(peak, std::abs(int{out[i]}));
    }
    EXPECT_LT(std::abs(sum / 24000), 0.02 * peak);
    EXPECT_GT(peak, 4000);
    EXPECT_LT(peak, 16000);  // a comfortable level, never near clipping
    for (std::size_t i = 36000; i < out.size(); ++i) ASSERT_LE(std::abs(int{out[i]}), 1) << i;
}

TEST(AudioSynth, TheVolumeScalesEverySampleAndTheFullLevelIsTheDefault) {
    // The loudest sounds there are, a low and a high tone with their edges:
    // at 100 they come out exactly as with no volume set, lower levels scale
    // them, and no level ever reaches the ends of the 16-bit range.
    auto render = [](int volume, bool set) {
        AudioSynth synth;
        if (set) synthSetVolume(synth, volume);
        synthQueue(synth, 10, true, 1193181 / 30);
        synthQueue(synth, 12000, true, 1193181 / 9000);
        synthQueue(synth, 14000, false, 1193181 / 9000);
        std::vector<int16_t> out(20000);
        synthRender(synth, out.data(), out.size());
        return out;
    };
    const std::vector<int16_t> unset = render(0, false);
    EXPECT_EQ(render(100, true), unset);
    int peak = 0;
    for (int16_t s : unset) peak = std::max(peak, std::abs(int{s}));
    EXPECT_LT(peak, 32767 / 2);
    for (int volume : {0, 25, 50, 99}) {
        const std::vector<int16_t> out = render(volume, true);
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_NEAR(out[i], unset[i] * volume / 100.0, 1.0) << "volume " << volume << " at " << i;
        }
    }
    EXPECT_EQ(render(150, true), unset) << "above 100 is 100";
    EXPECT_EQ(render(-5, true), render(0, true)) << "below 0 is 0";
}

TEST(AudioSimulator, WritesTheSoundOfARunAsWav) {
    // A new game; the piece moves left (9000 Hz), rotates (10000 Hz) and is
    // dropped (it lands: 1000 Hz). The keys come 700, 730 and 760 retraces in.
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    const std::string wav = dir + "/run.wav";
    const SimResult r = runSim("wait 400\nkey Enter\nwait 100\nkey Enter\nwait 200\n"
                               "key Left\nwait 30\nkey Down\nwait 30\nkey Space\nwait 100\n",
                               {"--audio", wav});
    EXPECT_EQ(r.status, 3) << r.err;
    const Wav w = readWav(wav);
    ASSERT_EQ(w.rate, 48000u);
    // The tones, as stretches of sound apart from each other by silence.
    std::vector<std::vector<double>> tones;
    std::vector<long> starts;
    long quietSince = -1000000;
    for (std::size_t i = 1; i < w.samples.size(); ++i) {
        const bool moving = std::abs(w.samples[i] - w.samples[i - 1]) > 500;
        if (moving && static_cast<long>(i) - quietSince > 480) {
            tones.emplace_back();
            starts.push_back(static_cast<long>(i));
        }
        if (moving) quietSince = static_cast<long>(i);
        if (!tones.empty() && static_cast<long>(i) - quietSince < 480) tones.back().push_back(w.samples[i]);
    }
    ASSERT_EQ(tones.size(), 3u);
    const double frame = 48000.0 / 70.086;
    EXPECT_GE(starts[0], 700 * frame);
    EXPECT_LT(starts[0], 703 * frame);  // the falling piece's loop takes the key at once
    EXPECT_GE(starts[1], 730 * frame);
    EXPECT_GE(starts[2], starts[1]);
    const double expected[] = {1193182.0 / 132, 1193182.0 / 119};
    for (int t = 0; t < 2; ++t) {
        const Span span = toneSpan(tones[t]);
        EXPECT_NEAR(span.last - span.first, 48, 1.0) << "tone " << t;
        const std::vector<double> body(tones[t].begin() + span.first, tones[t].begin() + span.last);
        EXPECT_NEAR(peakFrequency(body, 2000, 20000, 25, false), expected[t], 300.0) << "tone " << t;
    }
    const Span land = toneSpan(tones[2]);
    EXPECT_NEAR(land.last - land.first, 48, 1.0);
}

TEST(AudioSimulator, TheRowsClearedEffectFollowsTheLanding) {
    // A game whose pieces are known (the calendar clock and the timing fix
    // them): a bar laid flat on the left, a bar in the middle, then a square
    // on the right that completes the bottom row. Its landing tone is
    // followed, once the rows have been scanned, by the 2 ms, 30 Hz tone of
    // a cleared row: at that pitch a single pulse between two edges.
    const ScratchDir scratch;
    const std::string& dir = scratch.path();
    const std::string wav = dir + "/run.wav";
    const std::string state = dir + "/state.json";
    const SimResult r = runSim(
        "idle\nkey Enter\nidle\nwait 48\nkey Enter\nwait 160\n"
        "key Down\nkey Left x4\nwait 840\nkey Space\nwait 60\n"
        "key Down\nkey Space\nwait 60\n"
        "key Right x4\nkey Space\nwait 80\n",
        {"--clock", "11", "--audio", wav, "--state", state});
    EXPECT_EQ(r.status, 3) << r.err;
    ASSERT_NE(readFile(state).find("\"lines\": 1,"), std::string::npos) << "the row was not cleared";
    const Wav w = readWav(wav);
    // The edges of the last stretch of sound: the landing tone, then the pulse.
    std::vector<long> edges;
    for (std::size_t i = 1; i < w.samples.size(); ++i) {
        if (std::abs(w.samples[i] - w.samples[i - 1]) <= 2000) continue;
        if (!edges.empty() && static_cast<long>(i) - edges.back() > 480) edges.clear();
        edges.push_back(static_cast<long>(i));
    }
    ASSERT_GE(edges.size(), 4u);
    // The landing tone (1000 Hz) has an edge every 24 samples for 48
    // samples; every edge after it belongs to the pulse.
    std::size_t split = 1;
    while (split < edges.size() && edges[split] - edges.front() <= 60) ++split;
    ASSERT_LT(split, edges.size());
    const long landLength = edges[split - 1] - edges.front();
    const long gap = edges[split] - edges[split - 1];
    const long pulse = edges.back() - edges[split];
    EXPECT_NEAR(landLength, 48, 2);
    EXPECT_NEAR(pulse, 96, 2);        // 2 ms
    EXPECT_GT(gap, 48);               // after the scan of the rows
    EXPECT_LT(gap, 48 * 4);
}

}  // namespace
