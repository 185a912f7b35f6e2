// The benchmark's key presser: taps the named keys in turn through the X
// server's test extension, COUNT times, a random MIN_MS to MAX_MS apart,
// and prints "K nanoseconds" (CLOCK_MONOTONIC) just before each press.
//   piledrop-bench-keys COUNT MIN_MS MAX_MS KEY...   (keys as X names: Left, Right, Return)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "monotonic_ns.h"

namespace {

void sleepMs(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1'000'000};
    nanosleep(&t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: piledrop-bench-keys COUNT MIN_MS MAX_MS KEY...\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const long lo = std::atol(argv[2]), hi = std::atol(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "piledrop-bench-keys: no X display\n");
        return 1;
    }
    std::vector<KeyCode> keys;
    for (int i = 4; i < argc; ++i) {
        const KeySym sym = XStringToKeysym(argv[i]);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (code == 0) {
            std::fprintf(stderr, "piledrop-bench-keys: no key %s\n", argv[i]);
            return 2;
        }
        keys.push_back(code);
    }
    std::mt19937 rng(static_cast<unsigned>(monotonicNs()));
    for (int i = 0; i < count; ++i) {
        sleepMs(std::uniform_int_distribution<long>(lo, hi)(rng));
        const KeyCode key = keys[static_cast<std::size_t>(i) % keys.size()];
        std::printf("K %lld\n", monotonicNs());
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        sleepMs(20);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
    }
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
