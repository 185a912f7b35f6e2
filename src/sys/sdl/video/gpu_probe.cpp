// The graphics card probe in a helper process (see gpu_probe.h). The helper
// opens SDL's video with a hidden window, tries the renderer the window
// would use, writes one byte, "1" or "0", down a pipe and ends.
#include "sys/sdl/video/gpu_probe.h"

#include <SDL.h>
#ifndef _WIN32
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>

#include "sys/sdl/quiet_stderr.h"
#include "sys/sdl/video/view.h"

namespace sdlbackend {

#ifdef _WIN32
// Direct3D is always there on Windows, and SDL draws without it by itself
// where a driver fails: no helper is asked.
void startGpuProbe() {}
bool graphicsCardAvailable() { return true; }
void endGpuProbe() {}
#else

namespace {

// A card's driver answers within a fraction of a second; past this the
// answer counts as no.
constexpr int answerWaitMs = 1500;

struct Probe {
    pid_t pid = -1;
    int answerFd = -1;
    bool answered = false;
    bool card = false;
};
Probe probe;

[[noreturn]] void askInHelper(int answerFd) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    char answer = '0';
    {
        const QuietStderr quiet;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            if (window != nullptr && gpuViewOpen(window)) answer = '1';
        }
    }
    (void)!write(answerFd, &answer, 1);
    _exit(0);  // nothing of the game's to tidy: it is the game's copy
}

void reap(bool kill) {
    if (probe.pid > 0) {
        if (kill) ::kill(probe.pid, SIGKILL);
        waitpid(probe.pid, nullptr, 0);
        probe.pid = -1;
    }
    if (probe.answerFd >= 0) close(probe.answerFd);
    probe.answerFd = -1;
}

}  // namespace

void startGpuProbe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        askInHelper(fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    probe.pid = pid;
    probe.answerFd = fds[0];
}

bool graphicsCardAvailable() {
    if (probe.answered || probe.answerFd < 0) return probe.card;
    pollfd p{probe.answerFd, POLLIN, 0};
    char answer = '0';
    const bool came = poll(&p, 1, answerWaitMs) == 1 && read(probe.answerFd, &answer, 1) == 1;
    probe.card = came && answer == '1';
    probe.answered = true;
    reap(!came);
    return probe.card;
}

void endGpuProbe() { reap(true); }

#endif

}  // namespace sdlbackend
