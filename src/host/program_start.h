// What each program of the game does first, before it reads its command
// line or writes a byte: its standard streams carry bytes as they are (no
// line endings added), and its command line comes as UTF-8 whatever the
// system's code page. On Windows a windowed program also takes the console
// of whoever started it, when there is one, for its messages.
#pragma once

void startProgram(int& argc, char**& argv);
