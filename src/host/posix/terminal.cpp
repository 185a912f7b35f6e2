/*
 * Colours standard output with escape sequences and reads standard input without waiting for a
 * whole line. The first read saves the terminal's settings and changes them; restoreTerminal puts
 * them back, and a later read changes them again.
 */
#include "host/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

namespace {

struct TerminalInput {
    bool raw = false;
    termios saved{};
};
TerminalInput input;

void makeRaw() {
    // When standard input is no terminal this fails and raw stays false, so restoreTerminal has
    // nothing to undo.
    if (input.raw || ::tcgetattr(STDIN_FILENO, &input.saved) != 0) return;
    termios t = input.saved;
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // With both at 0 a read returns at once, even with nothing typed; the waiting is left to poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) input.raw = true;
}

}  // namespace

bool isTerminal(StandardStream stream) {
    switch (stream) {
        case StandardStream::input: return ::isatty(STDIN_FILENO) != 0;
        case StandardStream::output: return ::isatty(STDOUT_FILENO) != 0;
        case StandardStream::error: return ::isatty(STDERR_FILENO) != 0;
    }
    return false;
}

void setTerminalColours(int foreground, int background) {
    // Colours 8 to 15 are the bright ones: foreground 12 gives 90 + 4 = 94, background 1 gives 40
    // + 1 = 41.
    std::printf("\x1b[0;%d;%dm", (foreground >= 8 ? 90 : 30) + (foreground & 7),
                (background >= 8 ? 100 : 40) + (background & 7));
}

void resetTerminalColours() { std::fputs("\x1b[0m", stdout); }

std::size_t readTerminalBytes(uint8_t* buffer, std::size_t size, uint64_t waitMs) {
    makeRaw();
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(waitMs)) <= 0) return 0;
    const ssize_t n = ::read(STDIN_FILENO, buffer, size);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void restoreTerminal() {
    if (!input.raw) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &input.saved);
    input.raw = false;
}

}  // namespace host
