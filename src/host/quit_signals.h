// Requests from the system to end the program (Ctrl+C, a terminate
// signal; where the system has them, the console closed or the session
// ending) as a flag: the program notes them and leaves its own way, saving
// what it must. Installed first thing at start, so that no request comes
// before the program can answer it.
#pragma once
#include <csignal>

namespace host {

// Each request sets flag to 1; nothing else happens at that moment.
void catchQuitSignals(volatile std::sig_atomic_t& flag);

}  // namespace host
