// The text console: the start-up log and the error messages go to standard
// output, with the PC's text colours as ANSI colours when it is a terminal,
// and onto the PC's 80 x 25 text screen, which the window shows in the text
// mode. After an error the platform adds where the game looked for its files
// and where README.TXT is; when nobody started the game from a terminal,
// the window keeps the message until a key or the close button.
#include "sys/sdl/console/console_out.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <string>

#include "host/terminal.h"
#include "pc/console.h"
#include "pc/key_table.h"
#include "pc/keyboard.h"
#include "pc/text_screen.h"
#include "pc/video.h"
#include "sys/sdl/console/error_help.h"
#include "sys/sdl/input/window_events.h"
#include "sys/sdl/real_time.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

namespace {

struct ConsoleOut {
    bool colours = false;      // a colour other than the terminal's own was set
    char lastWritten = '\n';
    unsigned errorCode = 0;    // of the last "Error #" written
};
ConsoleOut out;

bool toTerminal() { return host::isTerminal(host::StandardStream::output); }

// Started from a terminal: one of the standard streams is one.
bool fromTerminal() {
    using host::StandardStream;
    return host::isTerminal(StandardStream::input) || toTerminal() || host::isTerminal(StandardStream::error);
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// the terminal's (black, red, green, yellow, blue, magenta, cyan, white);
// the bright ones are 8 more in both.
constexpr std::array<int, 8> terminalOrderOf{0, 4, 2, 6, 1, 5, 3, 7};
int terminalColourOf(uint8_t pcColour) { return terminalOrderOf[pcColour & 7] | (pcColour & 8); }

// A typed byte as the keystroke of the PC key that types it (a US layout's
// letters and digits; the PC's key table gives the scan codes).
Keystroke keystrokeOfByte(unsigned char c) {
    const auto scanOf = [](std::string_view position) { return pcKeyNamed(position)->scanCode; };
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const char name[] = {'K', 'e', 'y', static_cast<char>(c >= 'a' ? c - 32 : c)};
        return {scanOf({name, sizeof name}), c};
    }
    if (c >= '0' && c <= '9') {
        const char name[] = {'D', 'i', 'g', 'i', 't', static_cast<char>(c)};
        return {scanOf({name, sizeof name}), c};
    }
    switch (c) {
        case '\r': case '\n': return {scanOf("Enter"), 13};
        case 27: return {scanOf("Escape"), 27};
        case 127: case 8: return {scanOf("Backspace"), 8};
        case '\t': return {scanOf("Tab"), 9};
        case ' ': return {scanOf("Space"), 32};
        default: return {0, c};
    }
}

// The platform's own words, after the game's: on the terminal and the text
// screen alike.
void writeBoth(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (!text.empty()) out.lastWritten = text.back();
    writeConsoleScreen(text, normalAttribute);
}

// Waits for a key or the close button, the message on the window's text
// screen; keys pressed before the message came do not count.
void keepMessageUntilKey() {
    writeConsoleScreen("\r\nPress a key or close the window to leave.", normalAttribute);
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

const TextScreen& textScreen() { return console.screen; }
uint64_t textScreenChanges() { return console.screenChanges; }

void writeConsole(std::string_view text) {
    // Text written in the graphics mode is drawn on the game's screen (the
    // console code does that); the terminal keeps the log and the errors.
    if (text.empty() || video.mode == VideoMode::graphics) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    out.lastWritten = text.back();  // the pc's console put it on the text screen
    const std::size_t error = text.find("Error #");
    if (error != std::string_view::npos) {
        unsigned code = 0;
        if (std::sscanf(std::string(text.substr(error)).c_str(), "Error #%u", &code) == 1) out.errorCode = code;
    }
}

void applyConsoleColours() {
    if (!toTerminal()) return;
    const uint8_t fg = console.foreground & 15, bg = console.background & 15;
    if (fg == 7 && bg == 0) {
        host::resetTerminalColours();  // the normal colours: the terminal's own
        out.colours = false;
        return;
    }
    host::setTerminalColours(terminalColourOf(fg), terminalColourOf(bg));
    out.colours = true;
}

bool terminalKeysAvailable() { return host::isTerminal(host::StandardStream::input); }

bool readTerminalKeys(uint64_t waitNs) {
    std::array<uint8_t, 16> bytes{};
    const std::size_t n = host::readTerminalBytes(bytes.data(), bytes.size(), waitNs / 1'000'000);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Cursor keys arrive as ESC [ A-D.
        if (bytes[i] == 27 && i + 2 < n && bytes[i + 1] == '[') {
            static constexpr std::array<std::string_view, 4> arrows{"ArrowUp", "ArrowDown", "ArrowRight", "ArrowLeft"};
            const unsigned char c = bytes[i + 2];
            if (c >= 'A' && c <= 'D') {
                any |= pushKeystroke({pcKeyNamed(arrows[c - 'A'])->scanCode, 0});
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
    host::restoreTerminal();
    if (status != 0 && out.errorCode != 0) {
        writeBoth(errorHelp(out.errorCode));
    }
    if (toTerminal()) {
        if (out.colours) host::resetTerminalColours();
        if (out.lastWritten != '\n') std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    if (status != 0 && out.errorCode != 0 && !fromTerminal() && windowOpen() && video.mode == VideoMode::text) {
        keepMessageUntilKey();
    }
}

}  // namespace sdlbackend
