// The speaker synthesiser: a square wave drawn as a sum of band-limited
// steps (an integrated, Blackman-windowed sinc), then a small speaker's
// response.
#include "pc/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/utf8_path.h"
#include "pc/clock.h"

namespace {

// Half-width of a band-limited step in samples; a change must be known this
// long before it sounds, which the synthesiser gets by looking ahead.
constexpr int stepHalfWidth = synthLookahead;
constexpr int stepResolution = 64;  // table points per sample
constexpr double stepCutoff = 0.40;  // of the sample rate: 19.2 kHz
constexpr double highPassHz = 100.0;
constexpr double lowPassHz = 12000.0;
constexpr double outputLevel = 0.22 * 32767.0;
constexpr double pi = 3.14159265358979323846;
constexpr double never = std::numeric_limits<double>::infinity();

constexpr std::size_t stepPoints = 2 * stepHalfWidth * stepResolution + 1;

// The band-limited unit step from x = -stepHalfWidth to +stepHalfWidth.
const std::array<float, stepPoints>& stepTable() {
    static const std::array<float, stepPoints> table = [] {
        std::array<float, stepPoints> t{};
        constexpr int sub = 8;  // integration points per table point
        const double dx = 1.0 / (stepResolution * sub);
        auto kernel = [](double x) {
            const double w = 0.42 + 0.5 * std::cos(pi * x / stepHalfWidth) +
                             0.08 * std::cos(2 * pi * x / stepHalfWidth);
            const double a = 2 * pi * stepCutoff * x;
            const double sinc = std::abs(a) < 1e-12 ? 1.0 : std::sin(a) / a;
            return 2 * stepCutoff * sinc * w;
        };
        std::vector<double> cumulative(stepPoints, 0.0);
        double sum = 0;
        double x = -stepHalfWidth;
        for (std::size_t i = 1; i < stepPoints; ++i) {
            for (int s = 0; s < sub; ++s) {
                sum += 0.5 * (kernel(x) + kernel(x + dx)) * dx;
                x += dx;
            }
            cumulative[i] = sum;
        }
        for (std::size_t i = 0; i < stepPoints; ++i) t[i] = static_cast<float>(cumulative[i] / sum);
        return t;
    }();
    return table;
}

double bandLimitedStep(double x) {
    if (x <= -stepHalfWidth) return 0.0;
    if (x >= stepHalfWidth) return 1.0;
    const double p = (x + stepHalfWidth) * stepResolution;
    const auto i = static_cast<std::size_t>(p);
    const double f = p - static_cast<double>(i);
    const auto& t = stepTable();
    if (i + 1 >= stepPoints) return 1.0;
    return t[i] + (t[i + 1] - t[i]) * f;
}

double halfPeriodOf(uint16_t divisor) {
    const double count = divisor == 0 ? 65536.0 : divisor;  // the timer reads 0 as 65536
    return audioSampleRate * count / (2.0 * static_cast<double>(pitHz));
}

// Tones above half the sample rate cannot be heard or drawn: such a tone
// leaves the speaker at rest.
bool audible(double halfPeriod) { return halfPeriod >= 1.0; }

struct Generator {
    AudioSynth& s;

    void addEdge(double at, double height) {
        if (height == 0) return;
        if (s.edgeCount == s.edges.size()) {  // cannot happen with audible tones
            s.settled += s.edges[s.edgeHead].height;
            s.edgeHead = (s.edgeHead + 1) % s.edges.size();
            --s.edgeCount;
        }
        s.edges[(s.edgeHead + s.edgeCount) % s.edges.size()] = {at, height};
        ++s.edgeCount;
    }

    void apply(const SynthChange& c, double at) {
        const double newHalf = halfPeriodOf(c.divisor);
        if (!c.on) {
            if (s.on) addEdge(at, -s.level);
            s.on = false;
            s.level = 0;
            return;
        }
        const bool wasSounding = s.on && audible(s.halfPeriod);
        s.on = true;
        s.halfPeriod = newHalf;
        if (!audible(newHalf)) {
            addEdge(at, -s.level);
            s.level = 0;
        } else if (!wasSounding) {
            // The timer restarts with its output high when the gate opens.
            addEdge(at, 1.0 - s.level);
            s.level = 1.0;
            s.nextToggle = at + newHalf;
        }
        // A new divisor while sounding takes effect from the next edge.
    }

    // Every edge before limit goes into the ring.
    void advance(double limit) {
        for (;;) {
            const double change = s.nextQueued < s.queued.size() ? s.queued[s.nextQueued].at : never;
            const double toggle = (s.on && audible(s.halfPeriod)) ? s.nextToggle : never;
            const double next = std::min(change, toggle);
            if (next >= limit) return;
            if (change <= toggle) {
                apply(s.queued[s.nextQueued], change);
                ++s.nextQueued;
            } else {
                addEdge(toggle, -2.0 * s.level);
                s.level = -s.level;
                s.nextToggle += s.halfPeriod;
            }
        }
    }
};

}  // namespace

void synthReset(AudioSynth& synth) { synth = AudioSynth{}; }

void synthSetVolume(AudioSynth& synth, int percent) { synth.gain = std::clamp(percent, 0, 100) / 100.0; }

void synthQueue(AudioSynth& synth, double at, bool on, uint16_t divisor) {
    // The generator has already drawn up to cursor + stepHalfWidth; a change
    // cannot go back before that, nor before the change queued last.
    double earliest = static_cast<double>(synth.cursor) + stepHalfWidth;
    if (!synth.queued.empty()) earliest = std::max(earliest, synth.queued.back().at);
    // Drop changes already applied so the queue stays short in a long run.
    if (synth.nextQueued > 0 && synth.nextQueued == synth.queued.size()) {
        synth.queued.clear();
        synth.nextQueued = 0;
    }
    synth.queued.push_back({std::max(at, earliest), on, divisor});
}

void synthRender(AudioSynth& synth, int16_t* out, std::size_t count) {
    Generator g{synth};
    const double hpA = 1.0 / (1.0 + 2 * pi * highPassHz / audioSampleRate);
    const double lpB = 1.0 - std::exp(-2 * pi * lowPassHz / audioSampleRate);
    for (std::size_t n = 0; n < count; ++n) {
        const double k = static_cast<double>(synth.cursor);
        g.advance(k + stepHalfWidth);
        while (synth.edgeCount > 0 && synth.edges[synth.edgeHead].at <= k - stepHalfWidth) {
            synth.settled += synth.edges[synth.edgeHead].height;
            synth.edgeHead = (synth.edgeHead + 1) % synth.edges.size();
            --synth.edgeCount;
        }
        double x = synth.settled;
        for (std::size_t i = 0; i < synth.edgeCount; ++i) {
            const AudioSynth::Edge& e = synth.edges[(synth.edgeHead + i) % synth.edges.size()];
            x += e.height * bandLimitedStep(k - e.at);
        }
        synth.highPassOut = hpA * (synth.highPassOut + x - synth.highPassIn);
        synth.highPassIn = x;
        synth.lowPassOut += lpB * (synth.highPassOut - synth.lowPassOut);
        const double v = std::clamp(synth.lowPassOut * (outputLevel * synth.gain), -32768.0, 32767.0);
        out[n] = static_cast<int16_t>(std::lround(v));
        ++synth.cursor;
    }
}

double sampleAtNs(uint64_t ns) {
    // 48000 samples a second: 6 samples every 125000 ns, kept exact.
    const uint64_t scaled = ns * 6;
    return static_cast<double>(scaled / 125000) + static_cast<double>(scaled % 125000) / 125000.0;
}

namespace {
void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool writeSpeakerWav(const std::string& path, const std::vector<SpeakerEvent>& log, uint64_t endNs) {
    AudioSynth synth;
    for (const SpeakerEvent& e : log) synthQueue(synth, sampleAtNs(e.timeNs), e.on, e.divisor);
    const auto count = static_cast<std::size_t>(std::ceil(sampleAtNs(endNs)));
    std::vector<int16_t> samples(count);
    synthRender(synth, samples.data(), samples.size());

    const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
    std::string header;
    header += "RIFF";
    putLe(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    putLe(header, 16, 4);
    putLe(header, 1, 2);  // PCM
    putLe(header, 1, 2);  // mono
    putLe(header, audioSampleRate, 4);
    putLe(header, audioSampleRate * 2, 4);
    putLe(header, 2, 2);
    putLe(header, 16, 2);
    header += "data";
    putLe(header, dataBytes, 4);

    std::FILE* f = openStream(path, "wb");
    if (f == nullptr) return false;
    std::string body;
    body.reserve(dataBytes);
    for (int16_t s : samples) putLe(body, static_cast<uint16_t>(s), 2);
    const bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                    std::fwrite(body.data(), 1, body.size(), f) == body.size();
    return std::fclose(f) == 0 && ok;
}
