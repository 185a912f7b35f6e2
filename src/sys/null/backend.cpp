// The headless backend: time is virtual and moves only when the game polls,
// waits or blocks; keys come from a driver; nothing is shown or heard.
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "pc/backend.h"
#include "pc/keyboard.h"
#include "pc/quit_request.h"
#include "sys/null/headless.h"

namespace headless {

Config config;

namespace {
uint64_t virtualNs = 0;
Driver driver;
std::function<void(int)> exitHandler;
std::function<void(int)> endHook;
bool ending = false;
std::string consoleLog;

constexpr uint64_t never = std::numeric_limits<uint64_t>::max();

uint64_t driverWake() { return driver.nextWakeNs ? driver.nextWakeNs() : never; }

void notify(bool blocked) {
    if (driver.onTime) driver.onTime(virtualNs, blocked);
}

[[noreturn]] void endRun(int status) {
    if (!ending) {
        ending = true;
        if (endHook) endHook(status);
    }
    std::fflush(stdout);
    if (exitHandler) {
        ending = false;
        exitHandler(status);  // a test's handler throws and does not come back
    }
    std::exit(status);
}

// Moves virtual time on to target, stopping at every moment the driver wants
// to act so that its keys arrive at their exact times.
void advanceTo(uint64_t target) {
    while (virtualNs < target) {
        const uint64_t wake = driverWake();
        virtualNs = (wake > virtualNs && wake < target) ? wake : target;
        if (virtualNs > config.maxNs) endRun(124);
        notify(false);
    }
}
}  // namespace

void setDriver(Driver d) { driver = std::move(d); }
void setExitHandler(std::function<void(int)> handler) { exitHandler = std::move(handler); }
void setEndHook(std::function<void(int)> hook) { endHook = std::move(hook); }
uint64_t now() { return virtualNs; }
void resetClock() {
    virtualNs = 0;
    consoleLog.clear();
}
const std::string& consoleText() { return consoleLog; }

}  // namespace headless

namespace backend {

uint64_t clockNs() { return headless::virtualNs; }

// A quit request from the script is answered where a real backend would
// answer a closed window: at the next poll or wait.
void pollStep() {
    headless::advanceTo(headless::virtualNs + headless::pollStepNs);
    answerQuitRequest();
}

void waitUntil(uint64_t ns) {
    headless::advanceTo(ns);
    answerQuitRequest();
}

void awaitKeystroke() {
    while (keystrokesWaiting() == 0) {
        // A request the driver made while time moved on (the script's "quit"
        // after a wait) is answered before the driver hears that the game
        // blocks: at the script's end that would end the run unanswered.
        answerQuitRequest();
        headless::notify(true);
        answerQuitRequest();
        if (keystrokesWaiting() != 0) return;
        const uint64_t wake = headless::driverWake();
        if (wake == headless::never || wake <= headless::virtualNs) headless::endRun(3);
        headless::advanceTo(wake);
    }
}

uint64_t calendarStartSeconds() { return headless::config.calendarStart; }
void videoModeChanged() {}
void presentFrame() {}
void speakerChanged() {}

void consoleWrite(std::string_view text) {
    if (!headless::config.consoleToStdout) {
        headless::consoleLog.append(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void consoleColoursChanged() {}
void consoleCleared() {}
void keyWaitChanged() {}
bool displayPresent() { return headless::config.displayPresent; }
// A replay's clock is the headless clock: what ends a run at a time (the
// bound on virtual time) holds for a replay too.
void replayTime(uint64_t ns) { headless::advanceTo(ns); }
void terminate(int status) { headless::endRun(status); }

}  // namespace backend
