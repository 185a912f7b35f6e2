/*
 * Sends standard error to the null device while an object lives: the constructor keeps a duplicate
 * of the old descriptor, and the destructor puts it back if there is one.
 */
#include "sys/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace sdlbackend {

namespace {
#ifdef _WIN32
int openNowhere() { return open("NUL", O_WRONLY); }
#else
int openNowhere() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }
#endif
}  // namespace

QuietStderr::QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int none = openNowhere();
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
