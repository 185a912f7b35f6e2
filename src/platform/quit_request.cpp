/*
 * Keeps a request pending until an answer is installed; the flag is cleared only once that answer
 * has returned.
 */
#include "platform/quit_request.h"

QuitRequestState quitRequest;

void requestQuit() { quitRequest.requested = true; }

void answerQuitRequest() {
    if (!quitRequest.requested || quitRequest.answering || quitRequest.answer == nullptr) return;
    quitRequest.answering = true;
    quitRequest.answer();  // the answers end the program
    quitRequest.answering = false;
    quitRequest.requested = false;
}
