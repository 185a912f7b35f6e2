// The text console: the start-up log and the error messages go to standard
// output, with the PC's text colours as ANSI colours when it is a terminal,
// and onto the PC's 80 x 25 text screen, which the window shows in the text
// mode. After an error the platform adds where the game looked for its files
// and where README.TXT is; when nobody started the game from a terminal,
// the window keeps the message until a key or the close button.
#include <SDL2/SDL.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <string>

#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "pc/video.h"
#include "sys/sdl/sdl_backend.h"

namespace sdlbackend {

namespace {

struct ConsoleOut {
    bool colours = false;      // a colour other than the terminal's own was set
    char lastWritten = '\n';
    unsigned errorCode = 0;    // of the last "Error #" written
    TextScreen screen;
    uint64_t screenChanges = 0;
};
ConsoleOut out;

struct TerminalIn {
    bool raw = false;
    termios saved{};
};
TerminalIn in;

bool toTerminal() { return isatty(STDOUT_FILENO) != 0; }

// Started from a terminal: one of the standard streams is one.
bool fromTerminal() {
    return isatty(STDIN_FILENO) != 0 || isatty(STDOUT_FILENO) != 0 || isatty(STDERR_FILENO) != 0;
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI.
constexpr std::array<int, 8> ansiOf{0, 4, 2, 6, 1, 5, 3, 7};

void restoreTerminal() {
    if (!in.raw) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &in.saved);
    in.raw = false;
}

void makeRaw() {
    if (in.raw || tcgetattr(STDIN_FILENO, &in.saved) != 0) return;
    termios t = in.saved;
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) in.raw = true;
}

// A typed byte as the keystroke of the PC key that types it.
Keystroke keystrokeOfByte(unsigned char c) {
    static constexpr char row1[] = "qwertyuiop", row2[] = "asdfghjkl", row3[] = "zxcvbnm";
    const unsigned char lower = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
    for (int i = 0; row1[i]; ++i) if (lower == row1[i]) return {static_cast<uint8_t>(16 + i), c};
    for (int i = 0; row2[i]; ++i) if (lower == row2[i]) return {static_cast<uint8_t>(30 + i), c};
    for (int i = 0; row3[i]; ++i) if (lower == row3[i]) return {static_cast<uint8_t>(44 + i), c};
    if (c >= '1' && c <= '9') return {static_cast<uint8_t>(2 + c - '1'), c};
    if (c == '0') return {11, c};
    switch (c) {
        case '\r': case '\n': return {scan::enter, 13};
        case 27: return {scan::esc, 27};
        case 127: case 8: return {scan::backspace, 8};
        case '\t': return {scan::tab, 9};
        case ' ': return {scan::space, 32};
        default: return {0, c};
    }
}

uint8_t currentAttribute() { return textAttribute(console.foreground, console.background); }

// The platform's own words, after the game's: on the terminal and the text
// screen alike.
void writeBoth(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (!text.empty()) out.lastWritten = text.back();
    writeTextScreen(out.screen, text, normalAttribute);
    ++out.screenChanges;
}

// Waits for a key or the close button, the message on the window's text
// screen; keys pressed before the message came do not count.
void keepMessageUntilKey() {
    writeTextScreen(out.screen, "\r\nPress a key or close the window to leave.", normalAttribute);
    ++out.screenChanges;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (;;) {
        if (quitSignal != 0) return;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.repeat == 0)) return;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return;
            if (e.type == SDL_WINDOWEVENT) repaintNeeded();
        }
        showFrame();
        sleepNs(20'000'000);
    }
}

}  // namespace

const TextScreen& textScreen() { return out.screen; }
uint64_t textScreenChanges() { return out.screenChanges; }

void textModeStarted() {
    clearTextScreen(out.screen, normalAttribute);  // a mode set clears the screen
    ++out.screenChanges;
}

void writeConsole(std::string_view text) {
    // Text written in the graphics mode is drawn on the game's screen (the
    // console code does that); the terminal keeps the log and the errors.
    if (text.empty() || video.mode == VideoMode::graphics) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    out.lastWritten = text.back();
    writeTextScreen(out.screen, text, currentAttribute());
    ++out.screenChanges;
    const std::size_t error = text.find("Error #");
    if (error != std::string_view::npos) {
        unsigned code = 0;
        if (std::sscanf(std::string(text.substr(error)).c_str(), "Error #%u", &code) == 1) out.errorCode = code;
    }
}

void clearConsoleScreen() {
    clearTextScreen(out.screen, currentAttribute());
    ++out.screenChanges;
}

void applyConsoleColours() {
    if (!toTerminal()) return;
    const uint8_t fg = console.foreground & 15, bg = console.background & 15;
    if (fg == 7 && bg == 0) {
        std::fputs("\x1b[0m", stdout);  // the normal colours: the terminal's own
        out.colours = false;
        return;
    }
    std::printf("\x1b[0;%d;%dm", (fg >= 8 ? 90 : 30) + ansiOf[fg & 7], (bg >= 8 ? 100 : 40) + ansiOf[bg & 7]);
    out.colours = true;
}

bool terminalKeysAvailable() { return isatty(STDIN_FILENO) != 0; }

bool readTerminalKeys(uint64_t waitNs) {
    makeRaw();
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(waitNs / 1'000'000)) <= 0) return false;
    unsigned char bytes[16];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    bool any = false;
    for (ssize_t i = 0; i < n; ++i) {
        // Cursor keys arrive as ESC [ A-D.
        if (bytes[i] == 27 && i + 2 < n && bytes[i + 1] == '[') {
            static constexpr uint8_t arrows[4] = {scan::up, scan::down, scan::right, scan::left};
            const unsigned char c = bytes[i + 2];
            if (c >= 'A' && c <= 'D') {
                any |= pushKeystroke({arrows[c - 'A'], 0});
                i += 2;
                continue;
            }
        }
        const Keystroke k = keystrokeOfByte(bytes[i]);
        if (k.scanCode != 0) any |= pushKeystroke(k);
    }
    return any;
}

void finishConsole(int status) {
    restoreTerminal();
    if (status != 0 && out.errorCode != 0) {
        writeBoth(errorHelp(out.errorCode));
    }
    if (toTerminal()) {
        if (out.colours) std::fputs("\x1b[0m", stdout);
        if (out.lastWritten != '\n') std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    if (status != 0 && out.errorCode != 0 && !fromTerminal() && windowOpen() && video.mode == VideoMode::text) {
        keepMessageUntilKey();
    }
}

}  // namespace sdlbackend
