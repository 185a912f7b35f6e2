#include "pc/quit_request.h"

QuitRequestState quitRequest;

void requestQuit() { quitRequest.requested = true; }

void noteLeaving() { quitRequest.leaving = true; }

void answerQuitRequest() {
    if (quitRequest.answering) return;
    if (quitRequest.requested && quitRequest.answer != nullptr) {
        quitRequest.answering = true;
        quitRequest.answer();  // the answers end the program
        quitRequest.answering = false;
        quitRequest.requested = false;
    }
    if (quitRequest.leaving && quitRequest.leavingAnswer != nullptr) {
        quitRequest.leaving = false;
        quitRequest.answering = true;
        quitRequest.leavingAnswer();
        quitRequest.answering = false;
    }
}
