// The speaker through the sound card; with no audio device the game runs
// silent.
#pragma once
#include "pc/speaker.h"

namespace sdlbackend {

void openAudio();
void closeAudio();
void queueSpeakerChange(const SpeakerEvent& event);
void pauseAudio(bool paused);

}  // namespace sdlbackend
