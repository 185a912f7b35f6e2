// The settings file.
#include "store/settings.h"

SettingsState settings;

uint16_t loadSettings() { return 1; }
void saveSettings() {}
