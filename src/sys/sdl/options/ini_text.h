// An INI text read by a well-kept parser: inih, or on Windows, where inih
// is not at hand, the system's own profile-file calls. Each "name = value"
// line is handed to take, in order, with its section.
#pragma once
#include <string>

using IniLineTaker = int (*)(void* user, const char* section, const char* name, const char* value);

// The number of the first line that is no INI line, or 0 (the profile-file
// calls pass over such lines without a word, so on Windows it is always 0).
int parseIniText(const std::string& text, IniLineTaker take, void* user);
