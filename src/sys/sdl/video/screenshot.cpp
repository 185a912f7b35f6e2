// F12: the picture as the player sees it, at the 4:3 shape of the monitor
// and 1280 x 960, saved as the first free piledrop-NNNN.png in the player's
// pictures folder, else in the game folder; the file is claimed before it is
// written, so an existing picture is never replaced. The terminal is told
// where it went, or why it did not, and so is the player in the window's
// title for a few seconds (a player who started the game from the desktop
// sees no terminal).
#include "sys/sdl/video/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/paths.h"
#include "host/png_file.h"
#include "host/user_folders.h"
#include "host/utf8_path.h"
#include "pc/video.h"
#include "sys/sdl/options/port_options.h"
#include "sys/sdl/video/screenshot_picture.h"
#include "sys/sdl/video/text_view.h"
#include "sys/sdl/video/window.h"

namespace sdlbackend {

namespace {

constexpr int lastNumber = 9999;

std::vector<uint8_t> shownPicture() {
    if (video.mode == VideoMode::text) return textPictureRgb(false, screenshotWidth, screenshotHeight);
    uint8_t colours[256][3];
    for (std::size_t i = 0; i < 256; ++i) {
        for (std::size_t c = 0; c < 3; ++c) colours[i][c] = eightBitLevel(video.colourRegisters[i * 3 + c]);
    }
    return scaledPicture(video.frameBuffer.data(), screenWidth, screenHeight, colours, screenshotWidth,
                         screenshotHeight);
}

// What happened, on the terminal and in the window's title.
void tell(const std::string& what) {
    std::fprintf(stderr, "piledrop: %s\n", what.c_str());
    showTitleNote(what);
}

}  // namespace

void saveScreenshot() {
    // The pictures folder, else the game folder when that one cannot be
    // written (its numbers start again there).
    std::string folder = host::picturesFolder();
    const std::vector<uint8_t> rgb = shownPicture();
    for (int n = 1; n <= lastNumber; ++n) {
        const std::string path = folder.empty() ? screenshotName(n) : utf8Of(systemPath(folder) / screenshotName(n));
        if (!reserveNewFile(path)) {
            const int error = errno;
            if (error == EEXIST) continue;
            if (!folder.empty()) {
                folder.clear();
                n = 0;
                continue;
            }
            tell("screenshot not saved: " + path + ": " + std::strerror(error));
            return;
        }
        if (!writePng(path, screenshotWidth, screenshotHeight, false, rgb.data())) {
            tell("screenshot not saved: " + path + ": the picture could not be written");
            host::removeFile(path);
            return;
        }
        const std::string shown = folder.empty() ? utf8Of(systemPath(host::currentFolder()) / path) : path;
        tell("screenshot saved as " + shown);
        return;
    }
    tell("screenshot not saved: no free screenshot number left in " + (folder.empty() ? std::string(".") : folder));
}

}  // namespace sdlbackend
