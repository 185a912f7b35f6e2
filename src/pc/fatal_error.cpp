/*
 * Turns an error number into its message on the console and ends the program, after a release hook
 * that may be unset. One code asks first and can hand control back to the caller.
 */
#include "pc/fatal_error.h"

#include <array>

#include "pc/console.h"
#include "pc/key_wait.h"
#include "pc/keyboard.h"
#include "pc/quit_request.h"
#include "pc/video.h"

FatalErrorState fatalErrors;

namespace {

// The index is the error code, so the empty entries must stay to keep later codes on their
// messages.
constexpr std::array<const char*, 14> ErrorMessages{
    "",
    "Not enough memory",
    "VGA video card not detected",
    "",
    "Unable to load PILEDROP.FNT",
    "Unable to load PTITLE.PCX",
    "Unable to load QOL20M.PCX",
    "Unable to load FONTS16.PCX",
    "Unable to save PILEDROP.CFG",
    "Unable to save PILEDROP.HI1",
    "Unable to save PILEDROP.HI2",
    "Unable to load PILEDROP.HI1",
    "Unable to load PILEDROP.HI2",
    "Unable to load PILEDROP.CFG",
};

constexpr uint16_t errorNoDisplay = 2;

[[noreturn]] void leaveAfterError() {
    if (fatalErrors.releaseOnError != nullptr) fatalErrors.releaseOnError();
    exitProgram(1);
}

}  // namespace

const char* errorMessage(uint16_t code) {
    // Codes from 14 up lie past the table and give "".
    return code < ErrorMessages.size() ? ErrorMessages[code] : "";
}

void reportError(uint16_t code) {
    // Comes first because consolePrint reaches the text screen only in text mode.
    restoreVideoMode();
    consolePrint("\r\nError #%u: ", static_cast<unsigned>(code));
    consolePrint("%s", errorMessage(code));
    consolePrint("!\r\n");
    if (code == errorNoDisplay) {
        consolePrint("\r\nDo you want to continue?");
        setKeyWait(KeyWait::question);
        // Quitting here is a "no", as every key but Y is.
        const QuitAnswerScope quitMeansNo(leaveAfterError);
        if (readYes() == 1) return;
    }
    leaveAfterError();
}
