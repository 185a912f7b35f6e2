// A request from outside the game to end it: the window closed, SIGINT or
// SIGTERM, or the simulator's "quit" line. A backend notes the request and
// answers it at its next poll or wait, on the game's own thread. What the
// answer is depends on where the game is: start-up makes it the normal way
// out, and a screen that must not be left that way (the name entry, the
// question after error 2) puts its own answer in place while it runs.
#pragma once

using QuitAnswer = void (*)();

struct QuitRequestState {
    bool requested = false;
    bool answering = false;       // the answer runs; its own polls come back here
    QuitAnswer answer = nullptr;  // none yet: a request waits for one
    // The page going away (hidden, reloaded, closed): the game may never
    // come back, so it keeps what it must and plays on. Answered at the same
    // safe points as a quit.
    bool leaving = false;
    QuitAnswer leavingAnswer = nullptr;
};
extern QuitRequestState quitRequest;

void requestQuit();
void noteLeaving();
// Called by the backends where they poll or wait: runs the answer to a
// pending request, once; then the answer to a pending notice of leaving.
void answerQuitRequest();
// The answers themselves, run at once (a replay runs them where the
// recorded run did); false when there is none.
bool runQuitAnswer();
bool runLeavingAnswer();

// While it lives, a quit request is answered with its answer; the answer
// before it comes back afterwards.
class QuitAnswerScope {
public:
    explicit QuitAnswerScope(QuitAnswer answer) : before_(quitRequest.answer) { quitRequest.answer = answer; }
    ~QuitAnswerScope() { quitRequest.answer = before_; }
    QuitAnswerScope(const QuitAnswerScope&) = delete;
    QuitAnswerScope& operator=(const QuitAnswerScope&) = delete;

private:
    QuitAnswer before_;
};
