// Paths inside the game are UTF-8 text on every system. These turn them
// into the system's own paths (wide characters on Windows, whatever the
// code page) and back, and open files by them, so that a folder of any name
// works.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path systemPath(std::string_view utf8);
std::string utf8Of(const std::filesystem::path& path);
// std::fopen by a UTF-8 path. Give the mode with "b": no system translates
// line endings then.
std::FILE* openStream(std::string_view utf8, const char* mode);
// Makes a new empty file by a UTF-8 path, only if nothing of that name is
// there yet (false otherwise, or when it cannot be made): a name taken this
// way is no other program's.
bool reserveNewFile(std::string_view utf8);
// True for a path that names its place without the current folder (on
// Windows "C:\...", "\\server\..." and "\..." too); such paths are taken
// as they are, others from a folder of the caller's choice.
bool isRootedPath(std::string_view utf8);
