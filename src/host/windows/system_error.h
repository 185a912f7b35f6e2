// The system's words for its last error, as UTF-8, for the reasons the
// host gives in words.
#pragma once
#include <string>

std::string systemErrorText(unsigned long error);
