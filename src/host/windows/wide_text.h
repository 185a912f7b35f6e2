// UTF-8 and the wide characters of the system's calls, one to the other.
// Text that is no valid UTF-8 (or UTF-16) is turned with the replacement
// character in place of what is wrong.
#pragma once
#include <string>
#include <string_view>

std::wstring wideOf(std::string_view utf8);
std::string utf8OfWide(std::wstring_view wide);
