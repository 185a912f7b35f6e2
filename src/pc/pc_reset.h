// Puts the whole emulated PC back in its power-on state (tests use it).
#pragma once

void resetPc();
