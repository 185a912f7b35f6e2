// The program's calls for the page itself: text written onto the text
// screen through the PC's own teletype, as the console writes it. The
// browser test writes through them to see the page draw what the window
// draws.
#include <emscripten.h>

#include <array>
#include <string_view>

#include "pc/backend.h"
#include "pc/console.h"

namespace {
std::array<char, 4096> pageText{};
}

extern "C" {

// Where the page puts the bytes for pd_page_write_text.
EMSCRIPTEN_KEEPALIVE char* pd_page_text_buffer() { return pageText.data(); }

// The text screen blank in the normal colours, the cursor at the top left.
EMSCRIPTEN_KEEPALIVE void pd_page_clear_text() {
    clearTextModeScreen();
    backend::consoleWrite({});
}

// The first length bytes of that buffer on the text screen in an attribute.
EMSCRIPTEN_KEEPALIVE void pd_page_write_text(int length, int attribute) {
    if (length < 0 || static_cast<std::size_t>(length) > pageText.size()) return;
    writeConsoleScreen(std::string_view(pageText.data(), static_cast<std::size_t>(length)), static_cast<uint8_t>(attribute));
    backend::consoleWrite({});  // the page is told of the change
}
}
