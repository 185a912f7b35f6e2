// What the game does with a loaded scoreboard, for the fuzz targets of its
// two files: the top ten shown, a new entry ranked and both files saved.
#pragma once

void loadAndUseScoreboard();
