/*
 * Ends any replay, then gives the global state objects their default values and frees the memory
 * blocks. The replay is stopped and open files are abandoned before their state is overwritten.
 */
#include "pc/pc_reset.h"

#include "pc/console.h"
#include "pc/fatal_error.h"
#include "pc/files.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/quit_request.h"
#include "pc/random.h"
#include "pc/replay.h"
#include "pc/speaker.h"
#include "pc/video.h"

void resetPc() {
    stopReplay();
    replayState = ReplayState{};
    abandonOpenFiles();
    video = VideoState{};
    keyboard = KeyboardState{};
    keyWaits = KeyWaitState{};
    speaker = SpeakerState{};
    randomGenerator = RandomState{};
    console = ConsoleState{};
    files = FileState{};
    fatalErrors = FatalErrorState{};
    quitRequest = QuitRequestState{};
    resetMemoryMap();
}
