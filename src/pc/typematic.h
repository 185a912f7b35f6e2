// The PC keyboard's typematic: a held key repeats after about half a second,
// then about 10.9 times a second. Every device that gives keystrokes (the
// keyboard in the window, the controllers) repeats at this pace.
#pragma once
#include <cstdint>

namespace typematic {
constexpr uint64_t delayNs = 500'000'000;
constexpr uint64_t periodNs = 91'743'119;
}  // namespace typematic
