// Loaded into the game by the benchmark (LD_PRELOAD): notes, in the file
// named by PILEDROP_BENCH_LOG, each moment the game sends a frame to the
// screen and how many window pixels it sent, and when its window was made.
// Lines: "S pid start 0" when the program starts, "W pid before after" for SDL_CreateWindow, "P pid end pixels" for a
// present (pixels -1: a renderer's present, the whole window). Times are
// CLOCK_MONOTONIC nanoseconds, the clock the key sender notes its keys by.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

void note(char kind, long long a, long long b) {
    static int fd = -2;
    if (fd == -2) {
        const char* path = std::getenv("PILEDROP_BENCH_LOG");
        fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd < 0) return;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%c %d %lld %lld\n", kind, static_cast<int>(getpid()), a, b);
    if (n > 0) (void)!write(fd, line, static_cast<std::size_t>(n));
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The program's start, as near as a library loaded into it can tell.
[[gnu::constructor]] void started() { note('S', nowNs(), 0); }

}  // namespace

extern "C" {

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static auto next = real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    const long long before = nowNs();
    SDL_Window* window = next(title, x, y, w, h, flags);
    note('W', before, nowNs());
    return window;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto next = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = next(window, rects, count);
    long long pixels = 0;
    for (int i = 0; i < count; ++i) pixels += static_cast<long long>(rects[i].w) * rects[i].h;
    note('P', nowNs(), pixels);
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = next(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    note('P', nowNs(), static_cast<long long>(w) * h);
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    note('P', nowNs(), -1);
}

}  // extern "C"
