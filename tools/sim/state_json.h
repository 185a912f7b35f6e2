// The simulator's view of the program-wide state, as one JSON object.
#pragma once
#include <string>

std::string stateJson();
