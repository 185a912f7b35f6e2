#include "sys/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace sdlbackend {

QuietStderr::QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int none = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (none >= 0) {
        dup2(none, STDERR_FILENO);
        close(none);
    }
}

QuietStderr::~QuietStderr() {
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}

}  // namespace sdlbackend
