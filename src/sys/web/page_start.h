// What the page learns from the program before the game starts: the names
// of the PC's keys and the text screen's colours.
#pragma once

void startPage();
