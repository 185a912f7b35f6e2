// The speaker through the sound card. The synthesiser runs in SDL's audio
// callback; each change of the speaker log is given a sample position past
// everything the synthesiser has drawn (see tone_scheduler.h), so tones start
// and stop at the exact sample whatever the buffer size. With no audio device
// the game runs silent.
#include "sys/sdl/sound/audio_out.h"

#include <SDL.h>

#include <cstdio>

#include "pc/audio_synth.h"
#include "sys/sdl/options/options_in_force.h"
#include "sys/sdl/pause.h"
#include "sys/sdl/quiet_stderr.h"
#include "sys/sdl/sound/tone_scheduler.h"

namespace sdlbackend {

namespace {

// 256 samples are 5.3 ms. A change is drawn at most one buffer and the
// scheduler's 3 ms after it happens and waits behind the device's own buffer
// of about two more: sound follows the game by well under 30 ms.
constexpr uint16_t bufferSamples = 256;

struct AudioState {
    SDL_AudioDeviceID device = 0;
    AudioSynth synth;
    ToneScheduler scheduler{bufferSamples};
};
AudioState audio;

void fill(void*, Uint8* stream, int bytes) {
    const auto count = static_cast<std::size_t>(bytes) / 2;
    // The game's clock, as the speaker log is timed (it stands still while
    // the game is paused, and so does the sound).
    audio.scheduler.callback(gameNs(), audio.synth.cursor, static_cast<uint32_t>(count));
    synthRender(audio.synth, reinterpret_cast<int16_t*>(stream), count);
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
    audio.scheduler = ToneScheduler(have.samples);
    synthSetVolume(audio.synth, options.volume);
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
    synthQueue(audio.synth, audio.scheduler.place(event.timeNs, event.on), event.on, event.divisor);
    SDL_UnlockAudioDevice(audio.device);
}

void pauseAudio(bool paused) {
    if (audio.device != 0) SDL_PauseAudioDevice(audio.device, paused ? 1 : 0);
}

}  // namespace sdlbackend
