// Loaded into the game by the benchmark (LD_PRELOAD): notes, in the file
// named by PILEDROP_BENCH_LOG (see openLog), each moment the game sends a
// frame to the screen and how many window pixels it sent, and when its
// window was made. Lines: "S pid start 0" when the program starts,
// "W pid before after" for SDL_CreateWindow, "P pid end pixels" for a
// present (pixels -1: a renderer's present, the whole window). Times are
// CLOCK_MONOTONIC nanoseconds, the clock the key sender notes its keys by.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "monotonic_ns.h"

namespace {

// The log is a file mapped into memory, shared with any child the game
// forks, and lines are copied into it: noting a present makes no system
// call, so the log does not add to the processor time the benchmark
// measures (a write to the file at every present added about a tenth to a
// help page's figure). The file is sized once, generously; what has not been
// written yet reads as zero bytes, which readers drop (tr -d '\000').
constexpr std::size_t logBytes = std::size_t{16} << 20;

// The process's id, asked for once (a system call each time otherwise); a
// forked child asks again.
int ownPid = 0;

struct Log {
    char* text = nullptr;
    std::atomic<std::size_t>* used = nullptr;  // bytes noted so far, shared with forked children
};

Log openLog() {
    Log log;
    const char* path = std::getenv("PILEDROP_BENCH_LOG");
    if (path == nullptr) return log;
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return log;
    void* text = ftruncate(fd, static_cast<off_t>(logBytes)) == 0
                     ? mmap(nullptr, logBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
    close(fd);
    void* used =
        mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (text == MAP_FAILED || used == MAP_FAILED) return log;
    log.text = static_cast<char*>(text);
    log.used = new (used) std::atomic<std::size_t>(0);
    pthread_atfork(nullptr, nullptr, [] { ownPid = 0; });
    return log;
}

void note(char kind, long long a, long long b) {
    static const Log log = openLog();
    if (log.text == nullptr) return;
    char line[96];
    if (ownPid == 0) ownPid = static_cast<int>(getpid());
    const int n = std::snprintf(line, sizeof line, "%c %d %lld %lld\n", kind, ownPid, a, b);
    if (n <= 0) return;
    const std::size_t at = log.used->fetch_add(static_cast<std::size_t>(n));
    if (at + static_cast<std::size_t>(n) <= logBytes) std::memcpy(log.text + at, line, static_cast<std::size_t>(n));
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The program's start, as near as a library loaded into it can tell.
[[gnu::constructor]] void started() { note('S', monotonicNs(), 0); }

}  // namespace

extern "C" {

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static auto next = real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    const long long before = monotonicNs();
    SDL_Window* window = next(title, x, y, w, h, flags);
    note('W', before, monotonicNs());
    return window;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto next = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = next(window, rects, count);
    long long pixels = 0;
    for (int i = 0; i < count; ++i) pixels += static_cast<long long>(rects[i].w) * rects[i].h;
    note('P', monotonicNs(), pixels);
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = next(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    note('P', monotonicNs(), static_cast<long long>(w) * h);
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    note('P', monotonicNs(), -1);
}

}  // extern "C"
