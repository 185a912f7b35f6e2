#include "pc/quit_request.h"

#include "pc/replay.h"

QuitRequestState quitRequest;

void requestQuit() { quitRequest.requested = true; }

void noteLeaving() { quitRequest.leaving = true; }

bool runQuitAnswer() {
    if (quitRequest.answer == nullptr) return false;
    quitRequest.answering = true;
    quitRequest.answer();  // the answers end the program
    quitRequest.answering = false;
    quitRequest.requested = false;
    return true;
}

bool runLeavingAnswer() {
    if (quitRequest.leavingAnswer == nullptr) return false;
    quitRequest.leaving = false;
    quitRequest.answering = true;
    quitRequest.leavingAnswer();
    quitRequest.answering = false;
    return true;
}

void answerQuitRequest() {
    if (quitRequest.answering) return;
    // Watching a replay, the requests are the player's, not the game's: a
    // quit ends the watching; the replay answers as the recorded run did.
    if (replayPlaying()) {
        quitRequest.leaving = false;
        if (quitRequest.requested) stopPlayback();
        return;
    }
    if (quitRequest.requested && quitRequest.answer != nullptr) {
        recordQuitAnswered();
        runQuitAnswer();
    }
    if (quitRequest.leaving && quitRequest.leavingAnswer != nullptr) {
        recordLeavingAnswered();
        runLeavingAnswer();
    }
}
