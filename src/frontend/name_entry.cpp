// The high-score name entry.
#include "frontend/name_entry.h"

void enterHighScore() {}
