// The PC speaker: timer channel 2 and the speaker gate, kept as a log of
// timestamped events that a backend turns into sound.
#pragma once
#include <cstdint>
#include <vector>

struct SpeakerEvent {
    uint64_t timeNs = 0;   // virtual or real time since the start
    bool on = false;       // gate after the event
    uint16_t divisor = 0;  // timer divisor in force (tone = pitHz / divisor)
};

struct SpeakerState {
    bool on = false;
    uint16_t divisor = 0;
    std::vector<SpeakerEvent> log;  // every change, in time order
};
extern SpeakerState speaker;

void speakerOn(uint32_t hertz);  // 18 Hz or less changes nothing
// The tone the timer makes with a divisor, in hertz (0 for divisor 0).
double toneHz(uint16_t divisor);
void speakerOff();
