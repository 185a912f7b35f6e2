/*
 * Assigns a freshly constructed state over each global, so nothing from an earlier run carries
 * into the next. Files are abandoned first, while their old state still stands.
 */
#include "platform/pc_reset.h"

#include "platform/console.h"
#include "platform/fatal_error.h"
#include "platform/files.h"
#include "platform/key_wait.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/pad_input.h"
#include "platform/quit_request.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/video.h"

void resetPc() {
    abandonOpenFiles();
    video = VideoState{};
    keyboard = KeyboardState{};
    keyWaits = KeyWaitState{};
    padInput = PadInputState{};
    speaker = SpeakerState{};
    randomGenerator = RandomState{};
    console = ConsoleState{};
    files = FileState{};
    fatalErrors = FatalErrorState{};
    // Also drops the installed answer, so later requests wait for a new one.
    quitRequest = QuitRequestState{};
    resetMemoryMap();
}
