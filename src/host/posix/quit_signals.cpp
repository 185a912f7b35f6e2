/*
 * Turns SIGINT and SIGTERM into a flag owned by the caller, which must outlive the handlers
 * because only its address is kept.
 */
#include "host/quit_signals.h"

#include <signal.h>

namespace host {

namespace {

volatile std::sig_atomic_t* quitFlag = nullptr;

void noteQuit(int) {
    if (quitFlag != nullptr) *quitFlag = 1;
}

}  // namespace

void catchQuitSignals(volatile std::sig_atomic_t& flag) {
    // Set before the handlers, so the first signal finds it.
    quitFlag = &flag;
    struct sigaction action {};
    action.sa_handler = noteQuit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace host
