#include "sys/sdl/options/ini_text.h"

#include <ini.h>

int parseIniText(const std::string& text, IniLineTaker take, void* user) {
    // inih reads a C string: a stray NUL ends the text there.
    return ini_parse_string(text.c_str(), take, user);
}
