// A replay watched in the page: the speed it starts at, when the page was
// asked for another than its own.
#pragma once

// Any of playbackspeed's (pc/playback_speeds.h); another is ignored.
void startWatchingAt(unsigned speed);
