// The four numbers beside the well and the key-set marker.
#pragma once
#include <cstdint>

constexpr uint16_t keySetMarkerOrigin = 36714;  // x 234, y 114

void drawStatusPanel();
void drawKeySetMarker();
