// The help pages.
#include "frontend/help.h"

void showHelp() {}
