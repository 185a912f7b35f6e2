// The keystrokes a US PC keyboard gives (NumLock off), by the names scripts use.
#pragma once
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

std::optional<Keystroke> keystrokeForName(std::string_view name);
// The keystroke that types one character on a US keyboard (Shift for capitals).
std::optional<Keystroke> keystrokeForChar(char c);
