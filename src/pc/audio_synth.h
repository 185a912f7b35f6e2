// The PC speaker as sound: the timestamped gate and tone changes of the
// speaker log turned into mono 16-bit samples at 48 kHz. A square wave of
// pitHz / divisor starts and stops at the exact sample of each change; every
// edge is a band-limited step, so high tones do not fold back as noise; the
// result passes through a gentle high-pass and low-pass, like a small speaker.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/speaker.h"

constexpr uint32_t audioSampleRate = 48000;
// The synthesiser draws this many samples past its cursor (the half-width of
// a band-limited step), so a change must be queued at least this far past the
// cursor to sound at its own position.
constexpr int synthLookahead = 16;

struct SynthChange {
    double at = 0;  // sample position (fractional), absolute
    bool on = false;
    uint16_t divisor = 0;
};

struct AudioSynth {
    // Changes queued and not yet reached, in time order.
    std::vector<SynthChange> queued;
    std::size_t nextQueued = 0;
    // The ideal (unfiltered) speaker: 0 at rest, +1/-1 while the tone runs.
    bool on = false;
    double halfPeriod = 0;     // in samples
    double level = 0;
    double nextToggle = 0;     // sample position of the next square-wave edge
    // Edges whose band-limited step is still under way.
    struct Edge {
        double at;
        double height;
    };
    std::array<Edge, 512> edges{};
    std::size_t edgeHead = 0;   // oldest edge in the ring
    std::size_t edgeCount = 0;
    double settled = 0;  // sum of the edges that have finished
    uint64_t cursor = 0; // next sample to render
    // The speaker's own response.
    double highPassIn = 0, highPassOut = 0, lowPassOut = 0;
    // The player's sound level: 1 is the speaker's full level, the loudest
    // there is (no sample is ever cut off at it), 0 silence.
    double gain = 1.0;
};

// Silence, time 0, nothing queued.
void synthReset(AudioSynth& synth);
// Queue a change at a sample position; positions must not go back in time.
// A change before the cursor takes effect at the cursor.
void synthQueue(AudioSynth& synth, double at, bool on, uint16_t divisor);
// The sound level from 0 to 100 (percent of the full level, which it keeps
// by default); values outside are taken as the nearest end.
void synthSetVolume(AudioSynth& synth, int percent);
// The next count samples.
void synthRender(AudioSynth& synth, int16_t* out, std::size_t count);

// The sample position of a time of the speaker log.
double sampleAtNs(uint64_t ns);

// The whole speaker log from time 0 to endNs as a WAV file (mono, 48 kHz,
// 16-bit). False when the file cannot be written.
bool writeSpeakerWav(const std::string& path, const std::vector<SpeakerEvent>& log, uint64_t endNs);
