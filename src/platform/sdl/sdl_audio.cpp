// The speaker through the sound card. The synthesiser runs in SDL's audio
// callback; each change of the speaker log is given the sample position of
// its time, one buffer after the callback that last ran, so tones start and
// stop at the exact sample whatever the buffer size. With no audio device
// the game runs silent.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/audio_synth.h"
#include "platform/sdl/sdl_backend.h"

namespace sdlbackend {

namespace {

// 256 samples are 5.3 ms: with the one buffer of scheduling ahead and the
// device's own, sound follows the game by well under 30 ms.
constexpr uint16_t bufferSamples = 256;

struct AudioState {
    SDL_AudioDeviceID device = 0;
    AudioSynth synth;
    uint32_t bufferLength = bufferSamples;
    bool anchored = false;
    uint64_t callbackNs = 0;      // real time at the start of the last callback
    uint64_t callbackCursor = 0;  // the synthesiser's first sample then
    // Sample position minus the speaker log's time in samples. Set at each
    // tone start (kept while it is near the callbacks' timing, so nearby
    // tones keep their exact spacing) and used for the changes that follow.
    double offset = 0;
    bool offsetSet = false;
};
AudioState audio;

void fill(void*, Uint8* stream, int bytes) {
    audio.callbackNs = realNs();
    audio.callbackCursor = audio.synth.cursor;
    audio.anchored = true;
    synthRender(audio.synth, reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
}

}  // namespace

void openAudio() {
    // The sound libraries tell the terminal at length when there is no
    // sound card.
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(audioSampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = bufferSamples;
    want.callback = fill;
    SDL_AudioSpec have{};
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
    if (audio.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audio.bufferLength = have.samples;
    SDL_PauseAudioDevice(audio.device, 0);
}

void closeAudio() {
    if (audio.device == 0) return;
    SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void queueSpeakerChange(const SpeakerEvent& event) {
    if (audio.device == 0) return;
    SDL_LockAudioDevice(audio.device);
    const double at = sampleAtNs(event.timeNs);
    if (audio.anchored && (event.on || !audio.offsetSet)) {
        const uint64_t since = event.timeNs > audio.callbackNs ? event.timeNs - audio.callbackNs : 0;
        const double due = static_cast<double>(audio.callbackCursor + audio.bufferLength) + sampleAtNs(since);
        const double wanted = due - at;
        // Keep the offset unless the clocks have drifted apart by half a buffer.
        if (!audio.offsetSet || std::abs(wanted - audio.offset) > audio.bufferLength / 2.0) {
            audio.offset = wanted;
            audio.offsetSet = true;
        }
    }
    synthQueue(audio.synth, audio.offsetSet ? at + audio.offset : 0, event.on, event.divisor);
    SDL_UnlockAudioDevice(audio.device);
}

}  // namespace sdlbackend
