// The settings file: sound on or off and the key set.
#pragma once
#include <array>
#include <cstdint>

using Settings = std::array<uint8_t, 10>;

struct SettingsState {
    Settings record{};
};
extern SettingsState settings;

uint16_t loadSettings();  // 0 read; 1 missing
void saveSettings();
