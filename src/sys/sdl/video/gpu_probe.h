// Whether the window can be drawn by a graphics card. Asking means making a
// renderer, which loads the system's OpenGL libraries; where they turn out
// to draw with the processor (no graphics card, a virtual X server) they
// would stay loaded for nothing, tens of megabytes, and the asking holds up
// the first frame. So a short-lived helper process asks, at start, while the
// game writes its start-up log; the game itself loads a renderer only when
// the answer is yes.
#pragma once

namespace sdlbackend {

// Starts the helper. Call before SDL starts and before any thread exists.
void startGpuProbe();
// The helper's answer (waiting for it a little if it has not come yet);
// false when it could not tell.
bool graphicsCardAvailable();
// Ends the helper if it still runs (the program is leaving).
void endGpuProbe();

}  // namespace sdlbackend
