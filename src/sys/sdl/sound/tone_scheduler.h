// When the speaker's changes sound. The speaker log is timed by the real
// clock; the synthesiser's cursor moves on in the sound card's time, a buffer
// per audio callback, and by then has drawn synthLookahead samples past it. A
// change is given the sample position of its time plus an offset that puts it
// a safe margin past everything drawn, whatever the buffer size, the
// callbacks' jitter or the two clocks' drift.
//
// The offset is only ever changed while the speaker is off, at the start of a
// tone, so the edges of one tone keep their exact spacing: a 1 ms tone is 48
// samples. It is kept from tone to tone while it stays near what the
// callbacks ask for, so tones close together keep their spacing too.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class ToneScheduler {
public:
    // Room past the drawn samples for a callback that comes earlier than the
    // recent ones did (2 ms), and how far the offset may stray from that
    // before a tone start moves it (1 ms): a change always lands at least
    // margin - tolerance samples past what has been drawn.
    static constexpr double margin = 96;
    static constexpr double tolerance = 48;

    explicit ToneScheduler(uint32_t bufferLength = 0) : bufferLength_(bufferLength) {}

    // An audio callback starts at real time ns and draws length samples
    // from cursor.
    void callback(uint64_t ns, uint64_t cursor, uint32_t length);

    // The sample position of a change of the speaker at real time ns; the
    // changes come in time order, on is the gate after one. Positions never
    // go back in time.
    double place(uint64_t ns, bool on);

private:
    struct Callback {
        uint64_t ns;
        double lead;  // the sample drawn up to, minus the clock in samples
    };
    void drop();

    std::array<Callback, 64> recent_{};
    std::size_t head_ = 0, count_ = 0;
    uint32_t bufferLength_;
    bool anchored_ = false;
    bool offsetSet_ = false;
    double offset_ = 0;  // sample position minus the clock in samples
    bool sounding_ = false;
    double lastClock_ = 0;  // the clock of the last change, in samples
};
