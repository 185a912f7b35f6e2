// F12: the picture as the player sees it, 1280 x 960, saved as
// piledrop-NNNN.png in the pictures folder, else the current directory.
#pragma once

namespace sdlbackend {

void saveScreenshot();

}  // namespace sdlbackend
