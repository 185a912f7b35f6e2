// While one lives, what system libraries write to standard error goes
// nowhere: the player's terminal is for the game's own log, and the
// libraries complain at length about a missing sound card or display server.
#pragma once

namespace sdlbackend {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;  // standard error as it was, to put back
};

}  // namespace sdlbackend
