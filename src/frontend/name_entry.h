// The high-score name entry.
#pragma once

void enterHighScore();
