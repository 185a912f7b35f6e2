// "README.TXT": the player's troubleshooting notes, 80 columns, CR LF lines.
#pragma once
#include <string>

std::string readmeText();
