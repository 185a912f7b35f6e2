// Requests to end on Windows: Ctrl+C and Ctrl+Break, the console closed,
// the player logging off and the system shutting down. A console program
// hears them all from its console; a windowed one hears the log-off and
// the shutdown as messages to its top-level windows, so a hidden one of its
// own listens for them on a thread of its own. After the console closes or
// the session ends the system ends the program as soon as the answer comes
// back, so the answer waits (a few seconds at most, the system's own
// limit) while the program leaves its own way and saves what it must.
#include "host/quit_signals.h"

#include <windows.h>

#include <thread>

namespace host {

namespace {

volatile std::sig_atomic_t* quitFlag = nullptr;

// Less than the five seconds the system waits before it ends a program
// that does not answer.
constexpr DWORD leaveWaitMs = 4500;

void noteQuit(int) {
    if (quitFlag != nullptr) *quitFlag = 1;
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    noteQuit(0);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(leaveWaitMs);
    return TRUE;
}

LRESULT CALLBACK onSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A request to close the program's windows is what "taskkill" without
    // /F sends: the game's terminate request, answered as the others are
    // (the window stays, to hear the rest).
    if (message == WM_CLOSE || message == WM_QUERYENDSESSION) {
        noteQuit(0);
        return TRUE;
    }
    if (message == WM_ENDSESSION) {
        if (wParam) {
            noteQuit(0);
            Sleep(leaveWaitMs);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void listenForSessionEnd() {
    WNDCLASSW kind{};
    kind.lpfnWndProc = onSessionMessage;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = L"PiledropSessionWatch";
    RegisterClassW(&kind);
    // A top-level window that is never shown: only those hear the end of
    // the session.
    if (CreateWindowExW(0, kind.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, kind.hInstance, nullptr) ==
        nullptr) {
        return;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

}  // namespace

void catchQuitSignals(volatile std::sig_atomic_t& flag) {
    quitFlag = &flag;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    // What the C library raises itself (raise, abort's cousins).
    std::signal(SIGINT, noteQuit);
    std::signal(SIGTERM, noteQuit);
    static bool listening = false;
    if (!listening) std::thread(listenForSessionEnd).detach();
    listening = true;
}

}  // namespace host
