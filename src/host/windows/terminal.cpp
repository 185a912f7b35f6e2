// The console on Windows, through the console API: the colours are the
// console's text attributes, and keys are read as console input events,
// without echo and without waiting for Enter. Standard input that is a
// pipe is read as it comes. The console shows the game's text in code page
// 437, set when the program starts (host/program_start.h).
#include "host/terminal.h"

#include <windows.h>

#include <cstdio>

namespace host {

namespace {

struct ConsoleState {
    bool attributesSaved = false;
    WORD savedAttributes = 0;
    bool raw = false;
    DWORD savedInputMode = 0;
};
ConsoleState console;

HANDLE handleOf(StandardStream stream) {
    switch (stream) {
        case StandardStream::input: return GetStdHandle(STD_INPUT_HANDLE);
        case StandardStream::output: return GetStdHandle(STD_OUTPUT_HANDLE);
        case StandardStream::error: return GetStdHandle(STD_ERROR_HANDLE);
    }
    return nullptr;
}

// The terminal's colour order (red = 1, green = 2, blue = 4) to the
// console's bits (blue = 1, green = 2, red = 4), bright as the fourth bit.
WORD consoleColourOf(int colour) {
    const WORD bits = static_cast<WORD>(((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2));
    return static_cast<WORD>(bits | (colour & 8));
}

void setAttributes(WORD attributes) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!console.attributesSaved) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(out, &info)) return;
        console.savedAttributes = info.wAttributes;
        console.attributesSaved = true;
    }
    // What is in the buffer was written in the colours before.
    std::fflush(stdout);
    SetConsoleTextAttribute(out, attributes);
}

// The typed characters of key presses: what fits in one byte (the console
// gives Enter as 13, Esc as 27, Backspace as 8).
std::size_t readConsoleKeys(HANDLE in, uint8_t* buffer, std::size_t size) {
    std::size_t put = 0;
    DWORD waiting = 0;
    while (put < size && GetNumberOfConsoleInputEvents(in, &waiting) && waiting > 0) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!ReadConsoleInputW(in, &record, 1, &got) || got == 0) break;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const wchar_t c = record.Event.KeyEvent.uChar.UnicodeChar;
        for (WORD i = 0; c != 0 && c < 256 && i < record.Event.KeyEvent.wRepeatCount && put < size; ++i) {
            buffer[put++] = static_cast<uint8_t>(c);
        }
    }
    return put;
}

std::size_t readPipeBytes(HANDLE in, uint8_t* buffer, std::size_t size, uint64_t waitMs) {
    const ULONGLONG until = GetTickCount64() + waitMs;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr)) return 0;  // closed, or no pipe
        if (available > 0) {
            DWORD got = 0;
            const DWORD asked = available < size ? available : static_cast<DWORD>(size);
            return ReadFile(in, buffer, asked, &got, nullptr) ? got : 0;
        }
        if (GetTickCount64() >= until) return 0;
        Sleep(1);
    }
}

}  // namespace

bool isTerminal(StandardStream stream) {
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

void setTerminalColours(int foreground, int background) {
    setAttributes(static_cast<WORD>(consoleColourOf(foreground) | (consoleColourOf(background) << 4)));
}

void resetTerminalColours() {
    if (console.attributesSaved) setAttributes(console.savedAttributes);
}

std::size_t readTerminalBytes(uint8_t* buffer, std::size_t size, uint64_t waitMs) {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE || size == 0) return 0;
    DWORD mode = 0;
    if (!GetConsoleMode(in, &mode)) return readPipeBytes(in, buffer, size, waitMs);
    if (!console.raw) {
        console.savedInputMode = mode;
        if (SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT))) console.raw = true;
    }
    const ULONGLONG until = GetTickCount64() + waitMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now >= until ? 0 : static_cast<DWORD>(until - now);
        if (WaitForSingleObject(in, left) != WAIT_OBJECT_0) return 0;
        // The console's input is signalled by any event (a mouse move, a
        // key let go): only typed characters end the wait.
        const std::size_t n = readConsoleKeys(in, buffer, size);
        if (n > 0 || left == 0) return n;
    }
}

void restoreTerminal() {
    if (!console.raw) return;
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), console.savedInputMode);
    console.raw = false;
}

}  // namespace host
